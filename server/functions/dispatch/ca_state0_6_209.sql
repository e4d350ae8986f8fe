-- Terminal dispatch. Argument 7 (the order's no-commission flag as the
-- client holds it) and argument 10 are not used.
CREATE OR REPLACE FUNCTION ca_state0_6_209(
    p_order integer, p_seen_state integer, p_target integer, p_cur_rider integer, p_rider integer,
    p_operator text, p_sumu integer, p_reserve text, p_release_min integer, p_arg10 integer,
    p_callback text)
RETURNS TABLE (result integer, order_id integer, rider_id integer, state integer, message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN QUERY SELECT * FROM corv_dispatch_order('pda', p_order, p_seen_state, p_target, p_cur_rider,
        p_rider, p_operator, p_reserve, p_release_min, p_callback, NULL);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_state0_6_209(integer, integer, integer, integer, integer, text, integer, text, integer,
    integer, text) TO corvantis;
