-- Orders of earlier days of one customer, or of one business client, newest
-- first: the archive and the day's table rows registered before today. A
-- company of 0 reads every company of the session's head office; customer
-- and business client of 0 match nothing. Columns in the caller's order.
CREATE OR REPLACE FUNCTION ca_GetOldCuOrder4(p_company integer, p_customer integer, p_biz integer)
RETURNS TABLE (
    order_id integer, state integer, share_kind integer, customer_id integer, rider_id integer,
    company_id integer, basic_fare integer, add_fare integer, discount integer, consign_fare integer,
    total_fare integer, customer_charge integer, customer_phone text, customer_name text,
    start_phone text, start_place text, start_guide text, dest_place text, dest_guide text,
    receiver text, state_detail integer, dt_register timestamp, dt_reserve timestamp,
    dt_receive timestamp, dt_baecha timestamp, dt_run timestamp, dt_complete timestamp,
    dt_pickup timestamp, express integer, orderer_extra text, trip_kind integer, biz_id integer,
    car_kind integer, pay_kind integer, truck_ton integer, package_kind integer, remark text,
    customer_memo text, start_name text, start_dept text, start_person text, dest_name text,
    dest_dept text, dest_person text, start_x integer, start_y integer, dest_x integer, dest_y integer,
    start_customer_id integer, dest_customer_id integer, start_phone2 text, dest_phone text,
    dest_phone2 text, out_rider_name text, out_rider_phone text, out_car_no text,
    rider_company_id integer, partner_share integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
BEGIN
    RETURN QUERY
    WITH o AS (
        SELECT (jsonb_populate_record(NULL::tbOrder, to_jsonb(a))).* FROM tbOrderOld a
         WHERE (p_customer > 0 AND a.customer_id = p_customer) OR (p_biz > 0 AND a.biz_id = p_biz)
        UNION ALL
        SELECT t.* FROM tbOrder t
         WHERE t.dt_register < current_date
           AND ((p_customer > 0 AND t.customer_id = p_customer) OR (p_biz > 0 AND t.biz_id = p_biz))
           AND NOT EXISTS (SELECT 1 FROM tbOrderOld a WHERE a.order_id = t.order_id)
    )
    SELECT o.order_id, o.state::integer, o.share_kind::integer, o.customer_id, o.rider_id, o.company_id,
        o.basic_fare, o.add_fare, o.discount, o.consign_fare, o.total_fare, o.customer_charge,
        o.customer_phone::text, o.customer_name::text, o.start_phone::text, o.start_place::text,
        o.start_guide::text, o.dest_place::text, o.dest_guide::text, o.receiver::text,
        o.state_detail::integer, o.dt_register, COALESCE(o.dt_reserve, '1899-12-30'),
        COALESCE(o.dt_receive, '1899-12-30'), COALESCE(o.dt_baecha, '1899-12-30'),
        COALESCE(o.dt_run, '1899-12-30'), COALESCE(o.dt_complete, '1899-12-30'),
        COALESCE(o.dt_pickup, '1899-12-30'), o.express::integer, left(o.customer_person, 39)::text,
        o.trip_kind::integer, o.biz_id, o.car_kind::integer, o.pay_kind::integer, o.truck_ton::integer,
        0, o.remark::text, left(o.customer_memo, 39)::text, o.start_name::text, o.start_dept::text,
        o.start_person::text, o.dest_name::text, o.dest_dept::text, o.dest_person::text,
        o.start_x, o.start_y, o.dest_x, o.dest_y, o.start_customer_id, o.dest_customer_id,
        o.start_phone2::text, o.dest_phone::text, o.dest_phone2::text, o.out_rider_name::text,
        o.out_rider_phone::text, o.out_car_no::text, o.rider_company_id, o.partner_share
      FROM o JOIN companies c ON c.company_id = o.company_id
     WHERE c.parent_code = v_session.parent_code
       AND (p_company = 0 OR o.company_id = p_company)
     ORDER BY o.dt_register DESC, o.order_id DESC
     LIMIT 500;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetOldCuOrder4(integer, integer, integer) TO corvantis;
