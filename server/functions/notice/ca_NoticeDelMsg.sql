-- Deletes a notice of the session's company: 1, or 0 when the notice is
-- another company's (or gone).
CREATE OR REPLACE FUNCTION ca_NoticeDelMsg(p_company integer, p_id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF p_company IS DISTINCT FROM r.company_id THEN
        PERFORM corv_session_refuse('다른 회사의 이름으로 공지를 지울 수 없습니다.');
    END IF;
    DELETE FROM tbNotice n WHERE n.id = p_id AND n.company_id = r.company_id;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_NoticeDelMsg(integer, integer) TO corvantis;
