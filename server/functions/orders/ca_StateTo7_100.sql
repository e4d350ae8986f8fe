CREATE OR REPLACE FUNCTION ca_StateTo7_100(
    p_order integer, p_seen_state integer, p_state integer, p_rider integer, p_reason_index integer,
    p_reason text, p_operator text, p_arg8 integer)
RETURNS TABLE (result integer, order_id integer, state integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN QUERY SELECT * FROM corv_order_cancel(p_order, p_seen_state, p_state, p_rider, p_reason_index, p_reason,
                                                 p_operator);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_StateTo7_100(integer, integer, integer, integer, integer, text, text, integer)
    TO corvantis;

-- The free-text form (reason index 9).
CREATE OR REPLACE FUNCTION ca_StateTo7_100(
    p_order integer, p_seen_state integer, p_state integer, p_rider integer, p_reason_index integer,
    p_reason text, p_operator text)
RETURNS TABLE (result integer, order_id integer, state integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN QUERY SELECT * FROM corv_order_cancel(p_order, p_seen_state, p_state, p_rider, p_reason_index, p_reason,
                                                 p_operator);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_StateTo7_100(integer, integer, integer, integer, integer, text, text) TO corvantis;
