-- Dispatch from the rider control map: the terminal dispatch of
-- ca_state0_6_209 without a callback number or reservation. The operator
-- recorded is the session's, whatever name the call carries. Argument 7
-- (the order's no-commission flag as the client holds it) and arguments
-- 8 to 10 are not used.
CREATE OR REPLACE FUNCTION ca_state0_6_207(
    p_order integer, p_seen_state integer, p_target integer, p_cur_rider integer, p_rider integer,
    p_operator text, p_sumu integer, p_arg8 text, p_arg9 integer, p_arg10 integer)
RETURNS TABLE (result integer, order_id integer, rider_id integer, state integer, message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_name text;
BEGIN
    SELECT o.name INTO v_name FROM operators o WHERE o.user_id = v_session.user_id;
    RETURN QUERY SELECT * FROM corv_dispatch_order('pda', p_order, p_seen_state, p_target, p_cur_rider,
        p_rider, COALESCE(v_name, ''), NULL, 0, NULL, NULL);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_state0_6_207(integer, integer, integer, integer, integer, text, integer, text, integer,
    integer) TO corvantis;
