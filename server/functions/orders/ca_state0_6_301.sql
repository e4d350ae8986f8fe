CREATE OR REPLACE FUNCTION ca_state0_6_301(
    p_order integer, p_seen_state integer, p_state integer, p_seen_rider integer, p_rider integer,
    p_operator text, p_no_commission integer, p_text text, p_arg9 integer, p_arg10 integer)
RETURNS TABLE (result integer, order_id integer, state integer, rider_id integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN QUERY SELECT * FROM corv_order_change_state(p_order, p_seen_state, p_state, p_seen_rider, p_rider,
                                                       p_operator, false);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_state0_6_301(integer, integer, integer, integer, integer, text, integer, text, integer,
    integer) TO corvantis;

-- The same change, the rider being answerable for it (recorded in tbOrderPenalty).
CREATE OR REPLACE FUNCTION ca_state0_6_301_Penalty(
    p_order integer, p_seen_state integer, p_state integer, p_seen_rider integer, p_rider integer,
    p_operator text, p_no_commission integer, p_text text, p_arg9 integer, p_arg10 integer)
RETURNS TABLE (result integer, order_id integer, state integer, rider_id integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN QUERY SELECT * FROM corv_order_change_state(p_order, p_seen_state, p_state, p_seen_rider, p_rider,
                                                       p_operator, true);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_state0_6_301_Penalty(integer, integer, integer, integer, integer, text, integer, text,
    integer, integer) TO corvantis;
