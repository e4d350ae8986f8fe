-- One order of an earlier day, from the archive, or from the day's table
-- while it has not been moved yet. Columns in the caller's order; times of
-- states not reached are the zero date. The last column is the order's row
-- version, which the order window's saves send back.
DROP FUNCTION IF EXISTS ca_GetOldOrderSelect(integer);
CREATE FUNCTION ca_GetOldOrderSelect(p_order integer)
RETURNS TABLE (
    order_id integer, company_id integer, receiver text, customer_id integer, rider_id integer,
    start_name text, start_dept text, start_person text, start_place text, start_phone text, start_guide text,
    dest_name text, dest_dept text, dest_person text, dest_place text, dest_phone text, dest_guide text,
    customer_memo text, remark text, reserve_release_min integer, reserve_to_wait integer, pay_kind integer,
    car_kind integer, truck_ton integer, trip_kind integer, express integer, share_kind integer,
    basic_fare integer, add_fare integer, discount integer, consign_fare integer, total_fare integer,
    customer_charge integer, dt_register timestamp, dt_reserve timestamp, dt_receive timestamp,
    dt_baecha timestamp, dt_run timestamp, dt_complete timestamp, dt_pickup timestamp,
    state integer, state_detail integer, customer_phone text, customer_name text, ref45 text,
    customer_dept text, customer_person text, via_route text, commission_amount integer,
    start_x integer, start_y integer, dest_x integer, dest_y integer, ref54 integer, transfer_kind integer,
    surcharge_kind integer, start_no1 integer, start_no2 integer, dest_no1 integer, dest_no2 integer,
    customer_bill boolean, cutoff_company_id integer, biz_id integer, col64 boolean, intake_kind integer, credit_kind integer,
    charge_memo text, distance integer, fetch_back boolean, other_region boolean, consign_info boolean,
    no_commission boolean, start_phone2 text, dest_phone2 text, partner_share integer,
    out_rider_name text, out_rider_phone text, out_car_no text, truck_body integer, truck_weight integer,
    truck_volume integer, load_method integer, unload_method integer, load_day integer, unload_day integer,
    load_when integer, unload_when integer, load_time1 integer, unload_time1 integer, load_time2 integer,
    unload_time2 integer, load_kind integer, row_version integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    -- An order of another head office's company is refused.
    SELECT corv_check_company(x.company_id)
      FROM (SELECT company_id FROM tbOrderOld WHERE order_id = p_order
            UNION ALL SELECT company_id FROM tbOrder WHERE order_id = p_order) x;
    WITH o AS (
        -- the archive row as a row of the day's table, matched by column name
        SELECT (jsonb_populate_record(NULL::tbOrder, to_jsonb(a))).* FROM tbOrderOld a WHERE a.order_id = p_order
        UNION ALL
        SELECT t.* FROM tbOrder t WHERE t.order_id = p_order
            AND NOT EXISTS (SELECT 1 FROM tbOrderOld a WHERE a.order_id = p_order)
    )
    SELECT o.order_id, o.company_id, o.receiver::text, o.customer_id, o.rider_id,
        o.start_name::text, o.start_dept::text, o.start_person::text, o.start_place::text, o.start_phone::text,
        o.start_guide::text, o.dest_name::text, o.dest_dept::text, o.dest_person::text, o.dest_place::text,
        o.dest_phone::text, o.dest_guide::text, o.customer_memo::text, o.remark::text, o.reserve_release_min,
        o.reserve_to_wait::integer, o.pay_kind::integer, o.car_kind::integer, o.truck_ton::integer,
        o.trip_kind::integer, o.express::integer, o.share_kind::integer,
        o.basic_fare, o.add_fare, o.discount, o.consign_fare, o.total_fare, o.customer_charge,
        o.dt_register, COALESCE(o.dt_reserve, '1899-12-30'), COALESCE(o.dt_receive, '1899-12-30'),
        COALESCE(o.dt_baecha, '1899-12-30'), COALESCE(o.dt_run, '1899-12-30'),
        COALESCE(o.dt_complete, '1899-12-30'), COALESCE(o.dt_pickup, '1899-12-30'),
        o.state::integer, o.state_detail::integer, o.customer_phone::text, o.customer_name::text, o.ref45::text,
        o.customer_dept::text, o.customer_person::text, o.via_route::text, o.commission_amount,
        o.start_x, o.start_y, o.dest_x, o.dest_y, o.ref54, o.transfer_kind, o.surcharge_kind,
        o.start_no1, o.start_no2, o.dest_no1, o.dest_no2, o.customer_bill, o.cutoff_company_id, o.biz_id, false,
        o.intake_kind, o.credit_kind, o.charge_memo::text, o.distance, o.fetch_back, o.other_region,
        o.consign_info <> 0, o.no_commission, o.start_phone2::text, o.dest_phone2::text, o.partner_share,
        o.out_rider_name::text, o.out_rider_phone::text, o.out_car_no::text, o.truck_body, o.truck_weight,
        o.truck_volume, o.load_method, o.unload_method, o.load_day, o.unload_day, o.load_when, o.unload_when,
        o.load_time1, o.unload_time1, o.load_time2, o.unload_time2, o.load_kind, o.row_version
    FROM o
$$;
GRANT EXECUTE ON FUNCTION ca_GetOldOrderSelect(integer) TO corvantis;
