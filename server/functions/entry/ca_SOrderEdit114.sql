CREATE OR REPLACE FUNCTION ca_SOrderEdit114(p_args text)
RETURNS TABLE (result integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN QUERY SELECT corv_order_edit_114('ca_SOrderEdit114', p_args, false);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderEdit114(text) TO corvantis;

CREATE OR REPLACE FUNCTION ca_SOrderEdit114_Penalty(p_args text)
RETURNS TABLE (result integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN QUERY SELECT corv_order_edit_114('ca_SOrderEdit114_Penalty', p_args, true);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderEdit114_Penalty(text) TO corvantis;
