-- Rewrites a notice of the session's company; another company's notice is
-- refused. Writer and audience as the company's rights allow. Returns 1.
CREATE OR REPLACE FUNCTION ca_NoticeEditMsg(p_id integer, p_use integer, p_writer text, p_date text,
                                            p_title text, p_content text, p_audience integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    f record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tbNotice n WHERE n.id = p_id AND n.company_id = r.company_id) THEN
        PERFORM corv_session_refuse('이 메시지를 수정 할 권한이 없습니다.');
    END IF;
    SELECT * INTO f FROM corv_notice_fields(r, p_writer, p_audience);
    UPDATE tbNotice n
       SET in_use = CASE WHEN p_use <> 0 THEN 1 ELSE 0 END, writer = f.writer, written = corv_notice_date(p_date),
           title = corv_fit(p_title, 512), content = corv_fit(p_content, 2048), audience = f.audience
     WHERE n.id = p_id AND n.company_id = r.company_id;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_NoticeEditMsg(integer, integer, text, text, text, text, integer) TO corvantis;
