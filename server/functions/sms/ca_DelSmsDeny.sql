-- Deletes a refusal of the session's company: 1, or 0 when it is gone.
-- Refused for a refusal of another company.
CREATE OR REPLACE FUNCTION ca_DelSmsDeny(p_id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    PERFORM corv_check_right('send_sms');
    DELETE FROM tbSmsDeny d WHERE d.deny_id = p_id AND d.company_code = v_session.company_id;
    IF FOUND THEN
        RETURN 1;
    END IF;
    IF EXISTS (SELECT 1 FROM tbSmsDeny d WHERE d.deny_id = p_id) THEN
        PERFORM corv_session_refuse('다른 회사의 수신거부 번호는 삭제할 수 없습니다.');
    END IF;
    RETURN 0;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelSmsDeny(integer) TO corvantis;
