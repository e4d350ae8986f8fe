-- SMS dispatch: as the terminal dispatch, and the message parts (1-4, empty
-- ones skipped) go to the rider's phone from the callback number, which must
-- be one of the office's numbers. Argument 7 is not used; the company
-- (argument 12) is the operator's, the callback is checked against the
-- order's office. The order must be one of the logged-in head office.
CREATE OR REPLACE FUNCTION ca_Baecha_Sms109(
    p_order integer, p_seen_state integer, p_target integer, p_cur_rider integer, p_rider integer,
    p_operator text, p_arg7 integer, p_part1 text, p_part2 text, p_part3 text, p_part4 text,
    p_company integer, p_callback text)
RETURNS TABLE (result integer, order_id integer, rider_id integer, state integer, message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN QUERY SELECT * FROM corv_dispatch_order('sms', p_order, p_seen_state, p_target, p_cur_rider,
        p_rider, p_operator, '', 0, p_callback, ARRAY[p_part1, p_part2, p_part3, p_part4]);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_Baecha_Sms109(integer, integer, integer, integer, integer, text, integer, text, text,
    text, text, integer, text) TO corvantis;
