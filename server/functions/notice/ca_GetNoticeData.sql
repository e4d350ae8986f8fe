-- One notice as a company sees it, with the ids of its older and newer
-- neighbours among the notices that company may read (0 when there is none).
-- No row when the company may not read the notice or it is withdrawn.
CREATE OR REPLACE FUNCTION ca_GetNoticeData(p_notice integer, p_company integer)
RETURNS TABLE (notice_id integer, older_id integer, newer_id integer, audience integer, company_id integer,
               writer text, title text, content text, written timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_group integer;
BEGIN
    PERFORM corv_check_company(p_company);
    SELECT c.group_code INTO v_group FROM companies c WHERE c.company_id = p_company;
    RETURN QUERY
    WITH readable AS (
        SELECT n.*
          FROM tbNotice n
          LEFT JOIN companies w ON w.company_id = n.company_id
         WHERE n.in_use <> 0
           AND (n.audience IN (0, 2)
                OR n.company_id = p_company
                OR (v_group IS NOT NULL AND v_group <> 0 AND w.group_code = v_group))
    )
    SELECT r.id,
           COALESCE((SELECT max(o.id) FROM readable o WHERE o.id < r.id), 0)::integer,
           COALESCE((SELECT min(o.id) FROM readable o WHERE o.id > r.id), 0)::integer,
           r.audience,
           r.company_id,
           left(COALESCE(r.writer, ''), 40)::text,
           left(COALESCE(r.title, ''), 40)::text,
           left(COALESCE(r.content, ''), 2048)::text,
           r.written
      FROM readable r
     WHERE r.id = p_notice;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetNoticeData(integer, integer) TO corvantis;
