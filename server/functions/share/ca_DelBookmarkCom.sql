-- Removes a designated hand-over target of the session's company. Returns 1
-- when removed, 0 when it was none.
CREATE OR REPLACE FUNCTION ca_DelBookmarkCom(p_company integer, p_target integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    DELETE FROM handover_bookmarks b WHERE b.company_id = p_company AND b.target_id = p_target;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelBookmarkCom(integer, integer) TO corvantis;
