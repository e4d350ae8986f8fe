-- Shows or hides a page of the session's head office. Only a company with
-- the announcement right. Returns 1, or 0 when there is no such page.
CREATE OR REPLACE FUNCTION ca_EditAnnounce(p_id integer, p_show integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_announce_writer();
BEGIN
    UPDATE tbAnnounce a SET shown = CASE WHEN p_show <> 0 THEN 1 ELSE 0 END
     WHERE a.id = p_id AND a.parent_code = r.parent_code;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_EditAnnounce(integer, integer) TO corvantis;
