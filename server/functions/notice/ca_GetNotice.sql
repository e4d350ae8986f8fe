-- One notice, when the session's company may read it: id, in use, writer,
-- date, title, content, audience and the author's company.
CREATE OR REPLACE FUNCTION ca_GetNotice(p_id integer)
RETURNS TABLE (notice_id integer, in_use integer, writer text, written timestamp, title text, content text,
               audience integer, company_id integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_group integer;
BEGIN
    v_group := (SELECT c.group_code FROM companies c WHERE c.company_id = r.company_id);
    RETURN QUERY
    SELECT n.id, n.in_use, left(n.writer, 40)::text, n.written, left(n.title, 512)::text,
           left(n.content, 2048)::text, n.audience, n.company_id
      FROM tbNotice n
     WHERE n.id = p_id AND corv_notice_readable(n, r.company_id, v_group, r.parent_code);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetNotice(integer) TO corvantis;
