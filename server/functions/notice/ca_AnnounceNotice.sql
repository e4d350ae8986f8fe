-- The main notices of a company: the shown pages of its group, with their
-- titles (the address when there is none), newest first.
CREATE OR REPLACE FUNCTION ca_AnnounceNotice(p_company integer)
RETURNS TABLE (announce_id integer, title text, written timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_company(p_company);
    RETURN QUERY
    SELECT a.id, left(COALESCE(NULLIF(a.title, ''), a.url), 512)::text, a.written::timestamp
      FROM corv_company_announces(p_company) a
     ORDER BY a.written DESC, a.id DESC;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_AnnounceNotice(integer) TO corvantis;
