-- The company groups of the session's head office.
CREATE OR REPLACE FUNCTION ca_GetCoGroupID()
RETURNS TABLE (group_id integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    RETURN QUERY
    SELECT DISTINCT c.group_code::integer
      FROM companies c
     WHERE c.parent_code = r.parent_code AND c.group_code <> 0
     ORDER BY 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCoGroupID() TO corvantis;
