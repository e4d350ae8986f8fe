-- The announcement pages of a company group of the session's head office:
-- id, address and show flag.
CREATE OR REPLACE FUNCTION ca_GetAnnounce(p_group integer)
RETURNS TABLE (announce_id integer, url text, shown integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    RETURN QUERY
    SELECT a.id, a.url::text, a.shown
      FROM tbAnnounce a
     WHERE a.parent_code = r.parent_code AND a.group_id = p_group
     ORDER BY a.id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetAnnounce(integer) TO corvantis;
