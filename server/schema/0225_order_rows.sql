-- The cut-off test company of an order has a name that says what it holds.
ALTER TABLE tbOrder RENAME COLUMN ref62 TO cutoff_company_id;
ALTER TABLE tbOrderOld RENAME COLUMN ref62 TO cutoff_company_id;
ALTER VIEW past_orders RENAME COLUMN ref62 TO cutoff_company_id;
ALTER TYPE past_order_row RENAME ATTRIBUTE ref62 TO cutoff_company_id;

-- The order rows the client reads, made from one table of columns: each
-- column's name, type and value (from an order already masked for the
-- reader, m) and its position in the full row of the day's orders, in the
-- row of changed orders and in the single-order row (0 = not in that row).
-- For each row this makes a type order_row_<row> and a function
-- corv_order_row_<row>(m tbOrder, p_now timestamp) that gives the row of
-- one order; p_now is the server's time of the read (the refresh column).
-- The functions are plain SQL, so the planner inlines them into the reads.
DO $$
DECLARE
    v_row record;
BEGIN
    FOR v_row IN
        WITH cols (p_full, p_changed, p_single, name, sql_type, expr) AS (VALUES
        (  1,   1,   1, 'r_order_id', 'integer', 'm.order_id'),
        (  2,   2,   5, 'r_company_id', 'integer', 'm.company_id'),
        (  3,   3,   3, 'r_receiver', 'text', 'm.receiver::text'),
        (  4,   4,   2, 'r_customer_id', 'integer', 'm.customer_id'),
        (  5,   5,   4, 'r_rider_id', 'integer', 'm.rider_id'),
        (  6,   6,   6, 'r_start_name', 'text', 'm.start_name::text'),
        (  7,   7,   7, 'r_start_dept', 'text', 'm.start_dept::text'),
        (  8,   8,   8, 'r_start_person', 'text', 'm.start_person::text'),
        (  9,   9,   9, 'r_start_place', 'text', 'm.start_place::text'),
        ( 10,  10,  10, 'r_start_phone', 'text', 'm.start_phone::text'),
        ( 11,  11,  11, 'r_start_guide', 'text', 'm.start_guide::text'),
        ( 12,  12,  12, 'r_dest_name', 'text', 'm.dest_name::text'),
        ( 13,  13,  13, 'r_dest_dept', 'text', 'm.dest_dept::text'),
        ( 14,  14,  14, 'r_dest_person', 'text', 'm.dest_person::text'),
        ( 15,  15,  15, 'r_dest_place', 'text', 'm.dest_place::text'),
        ( 16,  16,  16, 'r_dest_phone', 'text', 'm.dest_phone::text'),
        ( 17,  17,  17, 'r_dest_guide', 'text', 'm.dest_guide::text'),
        ( 18,  18,  18, 'r_customer_memo', 'text', 'm.customer_memo::text'),
        ( 19,  19,  19, 'r_remark', 'text', 'm.remark::text'),
        ( 20,  20,  20, 'r_reserve_release_min', 'integer', 'm.reserve_release_min'),
        ( 21,  21,  21, 'r_reserve_to_wait', 'smallint', 'm.reserve_to_wait'),
        ( 22,  22,  22, 'r_pay_kind', 'smallint', 'm.pay_kind'),
        ( 23,  23,  23, 'r_car_kind', 'smallint', 'm.car_kind'),
        ( 24,  24,  24, 'r_truck_ton', 'smallint', 'm.truck_ton'),
        ( 25,  25,  25, 'r_trip_kind', 'smallint', 'm.trip_kind'),
        ( 26,  26,  26, 'r_express', 'smallint', 'm.express'),
        ( 27,  27,  27, 'r_share_kind', 'smallint', 'm.share_kind'),
        ( 28,  28,  28, 'r_basic_fare', 'integer', 'm.basic_fare'),
        ( 29,  29,  29, 'r_add_fare', 'integer', 'm.add_fare'),
        ( 30,  30,  30, 'r_discount', 'integer', 'm.discount'),
        ( 31,  31,  31, 'r_consign_fare', 'integer', 'm.consign_fare'),
        ( 32,  32,  32, 'r_total_fare', 'integer', 'm.total_fare'),
        ( 33,  33,  33, 'r_customer_charge', 'integer', 'm.customer_charge'),
        ( 34,  34,  34, 'r_dt_register', 'timestamp', 'COALESCE(m.dt_register, ''1900-01-01'')::timestamp'),
        ( 35,  35,  35, 'r_dt_reserve', 'timestamp', 'COALESCE(m.dt_reserve, ''1900-01-01'')::timestamp'),
        ( 36,  36,  36, 'r_dt_receive', 'timestamp', 'COALESCE(m.dt_receive, ''1900-01-01'')::timestamp'),
        ( 37,  37,  37, 'r_dt_baecha', 'timestamp', 'COALESCE(m.dt_baecha, ''1900-01-01'')::timestamp'),
        ( 38,  38,  38, 'r_dt_run', 'timestamp', 'COALESCE(m.dt_run, ''1900-01-01'')::timestamp'),
        ( 39,  39,  39, 'r_dt_complete', 'timestamp', 'COALESCE(m.dt_complete, ''1900-01-01'')::timestamp'),
        ( 40,  40,  40, 'r_dt_pickup', 'timestamp', 'COALESCE(m.dt_pickup, ''1900-01-01'')::timestamp'),
        ( 41,  41,  41, 'r_state', 'smallint', 'm.state'),
        ( 42,  42,  42, 'r_state_detail', 'smallint', 'm.state_detail'),
        ( 43,  43,  43, 'r_customer_phone', 'text', 'm.customer_phone::text'),
        ( 44,  44,  44, 'r_customer_name', 'text', 'm.customer_name::text'),
        ( 45,  45,  45, 'r_ref45', 'text', 'm.ref45::text'),
        ( 46,  46,  71, 'r_customer_dept', 'text', 'm.customer_dept::text'),
        ( 47,  47,  46, 'r_customer_person', 'text', 'm.customer_person::text'),
        ( 48,  48,  47, 'r_via_route', 'text', 'm.via_route::text'),
        ( 49,  49,  48, 'r_commission_amount', 'integer', 'm.commission_amount'),
        ( 50,  50,  49, 'r_start_x', 'integer', 'm.start_x'),
        ( 51,  51,  50, 'r_start_y', 'integer', 'm.start_y'),
        ( 52,  52,  51, 'r_dest_x', 'integer', 'm.dest_x'),
        ( 53,  53,  52, 'r_dest_y', 'integer', 'm.dest_y'),
        ( 54,  54,  53, 'r_ref54', 'integer', 'm.ref54'),
        ( 55,  55,  54, 'r_transfer_kind', 'integer', 'm.transfer_kind'),
        ( 56,  56,  55, 'r_surcharge_kind', 'integer', 'm.surcharge_kind'),
        ( 57,  57,  56, 'r_start_no1', 'integer', 'm.start_no1'),
        ( 58,  58,  57, 'r_start_no2', 'integer', 'm.start_no2'),
        ( 59,  59,  58, 'r_dest_no1', 'integer', 'm.dest_no1'),
        ( 60,  60,  59, 'r_dest_no2', 'integer', 'm.dest_no2'),
        ( 61,  61,  60, 'r_customer_bill', 'boolean', 'm.customer_bill'),
        ( 62,  62,  72, 'r_cutoff_company_id', 'integer', 'm.cutoff_company_id'),
        ( 63,  63,   0, 'r_biz_id', 'integer', 'm.biz_id'),
        ( 64,  64,  61, 'r_intake_kind', 'integer', 'm.intake_kind'),
        ( 65,  65,  62, 'r_fetch_back', 'boolean', 'm.fetch_back'),
        ( 66,  66,  63, 'r_other_region', 'boolean', 'm.other_region'),
        ( 67,  67,  64, 'r_credit_kind', 'integer', 'm.credit_kind'),
        ( 68,  68,  65, 'r_no_commission', 'boolean', 'm.no_commission'),
        ( 69,  69,  67, 'r_start_phone2', 'text', 'm.start_phone2::text'),
        ( 70,  70,  68, 'r_dest_phone2', 'text', 'm.dest_phone2::text'),
        ( 71,   0,  66, 'r_rider_no', 'integer', 'm.rider_no'),
        ( 72,  71,  69, 'r_baecha_group_id', 'integer', 'm.baecha_group_id'),
        ( 73,   0,  70, 'r_baecha_group_name', 'text', 'm.baecha_group_name::text'),
        ( 74,  72,  73, 'r_via_detail', 'text', 'm.via_detail::text'),
        ( 75,  73,   0, 'r_distance', 'integer', 'm.distance'),
        ( 76,  74,   0, 'r_consign_info', 'integer', 'm.consign_info'),
        ( 77,  75,   0, 'r_baecha_distance', 'integer', 'm.baecha_distance'),
        ( 78,  76,  75, 'r_rider_company_id', 'integer', 'm.rider_company_id'),
        ( 79,  77,  74, 'r_ref79', 'text', 'm.ref79::text'),
        ( 80,  78,  76, 'r_start_dong_id', 'integer', 'm.start_dong_id'),
        ( 81,  79,  77, 'r_dest_dong_id', 'integer', 'm.dest_dong_id'),
        ( 82,  80,  78, 'r_start_customer_id', 'integer', 'm.start_customer_id'),
        ( 83,  81,  79, 'r_dest_customer_id', 'integer', 'm.dest_customer_id'),
        ( 84,  82,   0, 'r_happy_call_phone', 'text', 'm.happy_call_phone::text'),
        ( 85,  83,  81, 'r_fare_type', 'integer', 'm.fare_type'),
        ( 86,  84,  82, 'r_out_rider_name', 'text', 'm.out_rider_name::text'),
        ( 87,  85,   0, 'r_out_rider_phone', 'text', 'm.out_rider_phone::text'),
        ( 88,  86,  84, 'r_out_car_no', 'text', 'm.out_car_no::text'),
        ( 89,  87,  85, 'r_pass_company_id', 'integer', 'm.pass_company_id'),
        ( 90,  88,   0, 'r_auto_release_distance', 'integer', 'm.auto_release_distance'),
        ( 91,  89,   0, 'r_auto_share', 'integer', 'm.auto_share'),
        ( 92,  90,   0, 'r_card_result', 'integer', 'm.card_result'),
        ( 93,  91,  88, 'r_partner_share', 'integer', 'm.partner_share'),
        ( 94,  92,  89, 'r_fixed_car_kind', 'integer', 'm.fixed_car_kind'),
        ( 95,  93,   0, 'r_refresh', 'timestamp', 'p_now'),
        ( 96,  94,  90, 'r_truck_body', 'integer', 'm.truck_body'),
        ( 97,  95,  91, 'r_truck_weight', 'integer', 'm.truck_weight'),
        ( 98,  96,  92, 'r_truck_volume', 'integer', 'm.truck_volume'),
        ( 99,  97,  93, 'r_load_method', 'integer', 'm.load_method'),
        (100,  98,  94, 'r_unload_method', 'integer', 'm.unload_method'),
        (101,  99,  95, 'r_load_when', 'integer', 'm.load_when'),
        (102, 100,  96, 'r_unload_when', 'integer', 'm.unload_when'),
        (103, 101,  97, 'r_load_day', 'integer', 'm.load_day'),
        (104, 102,  98, 'r_unload_day', 'integer', 'm.unload_day'),
        (105, 103,  99, 'r_load_time1', 'integer', 'm.load_time1'),
        (106, 104, 100, 'r_unload_time1', 'integer', 'm.unload_time1'),
        (107, 105, 101, 'r_load_time2', 'integer', 'm.load_time2'),
        (108, 106, 102, 'r_unload_time2', 'integer', 'm.unload_time2'),
        (109, 107, 103, 'r_load_kind', 'integer', 'm.load_kind'),
        (110, 108, 104, 'r_load_time3', 'integer', 'm.load_time3'),
        (111, 109, 105, 'r_unload_time3', 'integer', 'm.unload_time3'),
        (112, 110, 106, 'r_commission', 'integer', 'm.commission'),
        (113, 111, 107, 'r_start_sido', 'text', 'm.start_sido::text'),
        (114, 112, 108, 'r_start_sigungu', 'text', 'm.start_sigungu::text'),
        (115, 113, 109, 'r_start_dong', 'text', 'm.start_dong::text'),
        (116, 114, 110, 'r_dest_sido', 'text', 'm.dest_sido::text'),
        (117, 115, 111, 'r_dest_sigungu', 'text', 'm.dest_sigungu::text'),
        (118, 116, 112, 'r_dest_dong', 'text', 'm.dest_dong::text'),
        (119, 117, 113, 'r_invoice_kind', 'integer', 'm.invoice_kind'),
        (120, 118, 114, 'r_invoice_issue', 'integer', 'm.invoice_issue'),
        (121, 119, 115, 'r_ref121', 'text', 'm.ref121::text'),
        (122, 120, 116, 'r_use_count', 'integer', 'm.use_count'),
        (  0,   0,  80, 'r_happy_call_phone', 'text', 'left(m.happy_call_phone, 19)'),
        (  0,   0,  83, 'r_out_rider_phone', 'text', 'left(m.out_rider_phone, 19)'),
        (  0,   0,  86, 'r_auto_release_distance', 'boolean', '(m.auto_release_distance <> 0)'),
        (  0,   0,  87, 'r_auto_share', 'boolean', '(m.auto_share <> 0)')
        ),
        placed AS (
            SELECT r.row_name, r.pos, c.name, c.sql_type, c.expr
              FROM cols c
             CROSS JOIN LATERAL (VALUES ('full', c.p_full), ('changed', c.p_changed),
                                        ('single', c.p_single)) r (row_name, pos)
             WHERE r.pos > 0)
        SELECT p.row_name,
               max(w.width) AS width,
               count(*) AS n,
               count(DISTINCT p.pos) AS n_pos,
               max(p.pos) AS last_pos,
               string_agg(format('%I %s', p.name, p.sql_type), ', ' ORDER BY p.pos) AS fields,
               string_agg(p.expr, ', ' ORDER BY p.pos) AS exprs
          FROM placed p
          JOIN (VALUES ('full', 122), ('changed', 120), ('single', 116)) w (row_name, width)
            ON w.row_name = p.row_name
         GROUP BY p.row_name
    LOOP
        IF v_row.n <> v_row.width OR v_row.n_pos <> v_row.n OR v_row.last_pos <> v_row.n THEN
            RAISE EXCEPTION 'order row %: % columns at % places up to %, expected 1..%',
                v_row.row_name, v_row.n, v_row.n_pos, v_row.last_pos, v_row.width;
        END IF;
        EXECUTE format('CREATE TYPE %I AS (%s)', 'order_row_' || v_row.row_name, v_row.fields);
        EXECUTE format('CREATE FUNCTION %I(m tbOrder, p_now timestamp) RETURNS SETOF %I '
                       'LANGUAGE sql STABLE AS %L',
                       'corv_order_row_' || v_row.row_name, 'order_row_' || v_row.row_name,
                       'SELECT ' || v_row.exprs);
    END LOOP;
END $$;
