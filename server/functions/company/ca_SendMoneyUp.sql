-- The bank relay's answer to a refund request sent again: its result code
-- (1 to 4 letters or digits) stored with the request. One row with the
-- message when stored; otherwise no row and the return value -1 (a code or
-- number of another form), -2 (a request of a company the session's does
-- not act for) or 0 (no such request).
CREATE OR REPLACE FUNCTION ca_SendMoneyUp(p_request integer, p_code text)
RETURNS TABLE (message varchar(19))
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_code text := btrim(COALESCE(p_code, ''), ' ');
    v_company integer;
BEGIN
    PERFORM corv_check_right('settlement');
    PERFORM corv_set_return(0);
    IF p_request IS NULL OR p_request <= 0 OR v_code !~ '^[0-9A-Za-z]{1,4}$' THEN
        PERFORM corv_set_return(-1);
        RETURN;
    END IF;
    -- Another office's request is refused before it is locked.
    SELECT r.company_id INTO v_company FROM tbCallMoneyRebate r WHERE r.rebate_id = p_request;
    IF v_company IS NULL THEN
        RETURN;
    END IF;
    PERFORM corv_check_own_company(v_company);
    SELECT r.company_id INTO v_company FROM tbCallMoneyRebate r WHERE r.rebate_id = p_request FOR UPDATE;
    PERFORM corv_check_own_company(v_company);
    IF NOT corv_rebate_may_act(v_session.company_id, v_company) THEN
        PERFORM corv_set_return(-2);
        RETURN;
    END IF;
    UPDATE tbCallMoneyRebate r SET result_code = v_code, relayed = localtimestamp(0) WHERE r.rebate_id = p_request;
    PERFORM corv_set_return(1);
    RETURN QUERY SELECT '결과가 저장되었습니다.'::varchar(19);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SendMoneyUp(integer, text) TO corvantis;
