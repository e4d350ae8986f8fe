-- The status board's double click: state and location text.
CREATE OR REPLACE FUNCTION ca_SetRiderState(p_rider integer, p_state integer, p_text text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN corv_set_rider_state(p_rider, p_state, p_text, true);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetRiderState(integer, integer, text) TO corvantis;

-- The status board's duty commands: the state alone (text and flag are
-- what the board sends, '' and 1).
CREATE OR REPLACE FUNCTION ca_SetRiderState(p_rider integer, p_state integer, p_text text, p_flag integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN corv_set_rider_state(p_rider, p_state, p_text, false);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetRiderState(integer, integer, text, integer) TO corvantis;
