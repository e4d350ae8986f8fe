-- Deletes a saved phrase of the session's company: 1, or 0 when it is gone.
-- Refused for a phrase of another company.
CREATE OR REPLACE FUNCTION bp_deleteSaveMsg(p_id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    PERFORM corv_check_right('send_sms');
    DELETE FROM tbSmsSaveMsg m WHERE m.phrase_id = p_id AND m.company_id = v_session.company_id;
    IF FOUND THEN
        RETURN 1;
    END IF;
    IF EXISTS (SELECT 1 FROM tbSmsSaveMsg m WHERE m.phrase_id = p_id) THEN
        PERFORM corv_session_refuse('다른 회사의 저장문구는 삭제할 수 없습니다.');
    END IF;
    RETURN 0;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION bp_deleteSaveMsg(integer) TO corvantis;
