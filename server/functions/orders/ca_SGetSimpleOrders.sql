-- Short forms of orders for rider tracking: 24 columns, other companies'
-- orders masked as in the full order rows.

-- The day's short orders that company p_company sees (its own and the
-- shared ones). The return value, which the client does not use, is the
-- current send-log id. The company must be one of the logged-in head
-- office; it is kept for the session as the order list reads do.
DROP FUNCTION IF EXISTS ca_SGetSimpleAllOrder(integer);
CREATE FUNCTION ca_SGetSimpleAllOrder(p_company integer)
RETURNS TABLE (
    order_id integer, company_id integer, customer_id integer, rider_id integer,
    start_place text, start_phone text, start_guide text,
    dest_place text, dest_phone text, dest_guide text,
    total_fare integer, dt_register timestamp, dt_run timestamp, dt_complete timestamp, dt_pickup timestamp,
    state integer, customer_name text, commission_amount integer,
    start_x integer, start_y integer, dest_x integer, dest_y integer, cutoff_company_id integer,
    dt_baecha timestamp)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM corv_check_own_company(p_company);
    PERFORM corv_session_keep_order_company(p_company);
    PERFORM corv_set_return(corv_send_log_start(p_company));
    RETURN QUERY SELECT * FROM corv_simple_order_rows(p_company, corv_order_own_companies(p_company), NULL);
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SGetSimpleAllOrder(integer) TO corvantis;

-- The orders one rider holds today (states 3-6) that the session may see
-- (corv_order_visible; a rider of another office keeps his other orders);
-- masked for the company that the session's last list read named (every
-- order until one has run).
DROP FUNCTION IF EXISTS ca_SGetSimpleOutsideRiderOrder(integer);
CREATE FUNCTION ca_SGetSimpleOutsideRiderOrder(p_rider integer)
RETURNS TABLE (
    order_id integer, company_id integer, customer_id integer, rider_id integer,
    start_place text, start_phone text, start_guide text,
    dest_place text, dest_phone text, dest_guide text,
    total_fare integer, dt_register timestamp, dt_run timestamp, dt_complete timestamp, dt_pickup timestamp,
    state integer, customer_name text, commission_amount integer,
    start_x integer, start_y integer, dest_x integer, dest_y integer, cutoff_company_id integer,
    dt_baecha timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_own integer[] := corv_session_own_companies();
BEGIN
    RETURN QUERY SELECT * FROM corv_simple_order_rows(corv_session_view_company(), v_own, p_rider);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SGetSimpleOutsideRiderOrder(integer) TO corvantis;
