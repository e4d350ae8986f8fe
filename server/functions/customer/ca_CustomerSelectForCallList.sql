-- One customer by id for a pick from a received-call list: 39 columns, the
-- first 37 as the customer search gives them, then column 38 and the fare
-- type. A customer of another head office gives no row.
CREATE OR REPLACE FUNCTION ca_CustomerSelectForCallList(p_customer integer)
RETURNS TABLE (
    customer_id integer, name text, tel text, col4 text, base_dong text, col6 text, address text,
    corporate smallint, done_count smallint, col10 integer, mileage integer, col12 boolean,
    first_use timestamp, last_use timestamp, order_memo text, col16 text, col17 smallint,
    company_id integer, col19 smallint, col20 boolean, col21 text, memo text, biz_name text,
    col24 integer, pos_x integer, pos_y integer, no_baecha_happycall boolean, dept text, manager text,
    col30 text, pay_kind integer, place_no1 integer, place_no2 integer, col34 integer, col35 integer,
    col36 integer, manager_tel text, col39 integer, price_type integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN QUERY
    SELECT c.customer_id, c.name::text, c.tel::text, c.col4::text, c.base_dong::text, c.col6::text,
           c.address::text, c.corporate, c.done_count, c.col10, c.mileage, c.col12,
           c.first_use::timestamp, c.last_use::timestamp, c.order_memo::text, c.col16::text, c.col17,
           c.company_id, c.col19, c.col20, c.col21::text, c.memo::text, c.biz_name::text, c.col24,
           c.pos_x, c.pos_y, c.no_baecha_happycall, c.dept::text, c.manager::text, c.col30::text,
           c.pay_kind, c.place_no1, c.place_no2, c.col34, c.col35, c.col36, c.manager_tel::text, c.col39,
           c.price_type
      FROM customers c JOIN companies co ON co.company_id = c.company_id
     WHERE c.customer_id = p_customer AND co.parent_code = v_session.parent_code;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerSelectForCallList(integer) TO corvantis;
