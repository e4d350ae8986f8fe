-- The completed orders of business clients registered in [p_from, p_to),
-- live and archived, in the 31 columns of the settlement report, by order
-- time: one client (p_biz > 0) or every client of a company (p_biz 0,
-- p_company). p_dept narrows to a department of the client unless it is
-- '전체'. The flags pick credit-type orders (payment kinds 2 신용, 3 송금,
-- 5 카드) and cash-type orders (every other kind). Column 29 is cut to
-- p_terminal_len characters; the other texts are the columns' own (at most
-- 39 characters) or cut to 39. p_moving (corv_orders_moving): only then is
-- each live order looked up in the archive.
-- Plain SQL, so that the calling report's query takes it in and its rows are
-- stored once; the caller passes its bounds and p_moving as values, so they
-- are planned as constants.
DROP FUNCTION IF EXISTS corv_biz_settlement(integer, integer, integer, integer, text, integer, integer, integer);
CREATE OR REPLACE FUNCTION corv_biz_settlement(p_company integer, p_biz integer, p_from timestamp, p_to timestamp,
                                               p_dept text, p_cash integer, p_credit integer,
                                               p_terminal_len integer, p_moving boolean)
RETURNS SETOF corv_biz_settlement_row
LANGUAGE sql STABLE AS $$
    WITH b AS (
        SELECT bc.biz_id, bc.name FROM biz_clients bc
         WHERE CASE WHEN p_biz > 0 THEN bc.biz_id = p_biz ELSE bc.company_id = p_company END),
    o AS (
        SELECT a.order_id, a.biz_id, a.dt_register, a.customer_name, a.customer_dept, a.customer_person,
               a.pay_kind, a.total_fare, a.customer_charge, a.start_place, a.dest_place, a.rider_id,
               a.out_rider_name, a.remark, a.start_person, a.start_phone, a.dest_person,
               a.dest_phone, a.car_kind, a.start_name, a.dest_name, a.start_dept, a.dest_dept,
               a.trip_kind, a.customer_id, a.surcharge_kind, a.rider_no, a.rider_company_id,
               a.dt_receive, a.consign_fare, a.out_rider_phone, a.out_car_no
          FROM tbOrderOld a JOIN b ON b.biz_id = a.biz_id
         WHERE a.state = 6 AND a.dt_register >= p_from AND a.dt_register < p_to
           AND (COALESCE(p_dept, '') = '전체' OR a.customer_dept = p_dept)
           AND CASE WHEN a.pay_kind IN (2, 3, 5) THEN p_credit <> 0 ELSE p_cash <> 0 END
        UNION ALL
        SELECT t.order_id, t.biz_id, t.dt_register, t.customer_name, t.customer_dept, t.customer_person,
               t.pay_kind, t.total_fare, t.customer_charge, t.start_place, t.dest_place, t.rider_id,
               t.out_rider_name, t.remark, t.start_person, t.start_phone, t.dest_person,
               t.dest_phone, t.car_kind, t.start_name, t.dest_name, t.start_dept, t.dest_dept,
               t.trip_kind, t.customer_id, t.surcharge_kind, t.rider_no, t.rider_company_id,
               t.dt_receive, t.consign_fare, t.out_rider_phone, t.out_car_no
          FROM tbOrder t JOIN b ON b.biz_id = t.biz_id
         WHERE t.state = 6 AND t.dt_register >= p_from AND t.dt_register < p_to
           AND NOT EXISTS (SELECT 1 FROM tbOrderOld x WHERE p_moving AND x.order_id = t.order_id)
           AND (COALESCE(p_dept, '') = '전체' OR t.customer_dept = p_dept)
           AND CASE WHEN t.pay_kind IN (2, 3, 5) THEN p_credit <> 0 ELSE p_cash <> 0 END)
    SELECT o.order_id, o.dt_register::timestamp, o.customer_name::text, o.customer_dept::text,
           o.customer_person::text, o.pay_kind::integer, o.total_fare, o.customer_charge,
           left(o.start_place, 39)::text, left(o.dest_place, 39)::text,
           COALESCE(r.name, o.out_rider_name, '')::text, left(o.remark, 39)::text,
           o.start_person::text, o.start_phone::text, o.dest_person::text,
           o.dest_phone::text, o.car_kind::integer, o.start_name::text,
           o.dest_name::text, o.start_dept::text, o.dest_dept::text,
           (o.trip_kind <> 0)::integer, o.customer_id, o.surcharge_kind, o.rider_no,
           COALESCE(rc.name, '')::text, COALESCE(o.dt_receive, o.dt_register)::timestamp,
           o.consign_fare, left(COALESCE(r.pda_phone, o.out_rider_phone, ''), p_terminal_len)::text,
           COALESCE(NULLIF(r.car_no, ''), o.out_car_no, '')::text, left(b.name, 39)::text
      FROM o
      JOIN b ON b.biz_id = o.biz_id
      LEFT JOIN riders r ON r.rider_id = o.rider_id AND o.rider_id > 0
      LEFT JOIN companies rc ON rc.company_id = COALESCE(NULLIF(o.rider_company_id, 0), r.company_id)
     ORDER BY o.dt_register, o.order_id
$$;
