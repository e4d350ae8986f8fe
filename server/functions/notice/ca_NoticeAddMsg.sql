-- Writes a notice of the session's company: centre and group are the
-- company's, writer and audience as its rights allow. Returns the new id.
CREATE OR REPLACE FUNCTION ca_NoticeAddMsg(p_use integer, p_company integer, p_writer text, p_center integer,
                                           p_group integer, p_date text, p_title text, p_content text,
                                           p_audience integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    f record;
    v_id integer;
BEGIN
    IF p_company IS DISTINCT FROM r.company_id THEN
        PERFORM corv_session_refuse('다른 회사의 이름으로 공지를 쓸 수 없습니다.');
    END IF;
    SELECT * INTO f FROM corv_notice_fields(r, p_writer, p_audience);
    INSERT INTO tbNotice (company_id, audience, in_use, writer, title, content, written, center_code, group_code)
    SELECT r.company_id, f.audience, CASE WHEN p_use <> 0 THEN 1 ELSE 0 END, f.writer, corv_fit(p_title, 512),
           corv_fit(p_content, 2048), corv_notice_date(p_date), c.center_code, c.group_code
      FROM companies c WHERE c.company_id = r.company_id
    RETURNING id INTO v_id;
    RETURN COALESCE(v_id, 0);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_NoticeAddMsg(integer, integer, text, integer, integer, text, text, text, integer)
    TO corvantis;
