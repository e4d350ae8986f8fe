-- The address of one shown page of the session company's group; no row for
-- any other.
CREATE OR REPLACE FUNCTION ca_GetOneAnnouncePage(p_id integer)
RETURNS TABLE (url text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    RETURN QUERY SELECT a.url::text FROM corv_company_announces(r.company_id) a WHERE a.id = p_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetOneAnnouncePage(integer) TO corvantis;
