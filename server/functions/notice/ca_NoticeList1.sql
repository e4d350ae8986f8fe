-- The notices a company of the session's head office reads, for one
-- audience (-1: every audience), newest first, each with the company it
-- belongs to (a head office reads its branches' notices too).
DROP FUNCTION IF EXISTS ca_NoticeList1(integer, integer);
CREATE FUNCTION ca_NoticeList1(p_company integer, p_audience integer)
RETURNS TABLE (notice_id integer, in_use integer, writer text, written timestamp, title text, content text,
               audience integer, company integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_group integer;
    v_parent integer;
BEGIN
    PERFORM corv_check_company(p_company);
    SELECT c.group_code, c.parent_code INTO v_group, v_parent FROM companies c WHERE c.company_id = p_company;
    RETURN QUERY
    SELECT n.id, n.in_use, left(n.writer, 40)::text, n.written, left(n.title, 512)::text,
           left(n.content, 2048)::text, n.audience, COALESCE(n.company_id, 0)
      FROM tbNotice n
     WHERE (p_audience = -1 OR n.audience = p_audience)
       AND corv_notice_readable(n, p_company, v_group, v_parent)
     ORDER BY n.written DESC, n.id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_NoticeList1(integer, integer) TO corvantis;
