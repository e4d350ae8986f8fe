-- Deletes a saved message text of a company of the session's head office;
-- the number deleted, 0 or 1 (a text of another head office stays).
CREATE OR REPLACE FUNCTION ca_DelMsg(p_msg integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_count integer;
BEGIN
    DELETE FROM tbOrderMsg m
     WHERE m.msg_id = p_msg
       AND m.company_id IN (SELECT c.company_id FROM companies c WHERE c.parent_code = v_session.parent_code);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelMsg(integer) TO corvantis;
