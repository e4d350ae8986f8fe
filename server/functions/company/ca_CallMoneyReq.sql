-- A withdrawal request of the session's company, within the balance the
-- request form shows (ca_GetCallMoney). 1 stored; -1 an amount of 0 or
-- less; -3 not the session's company; -4 a name or contact number too long;
-- -100 more than the balance.
CREATE OR REPLACE FUNCTION ca_CallMoneyReq(p_company integer, p_amount integer, p_name text, p_contact text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    PERFORM corv_check_right('settlement');
    IF p_company IS DISTINCT FROM v_session.company_id THEN
        RETURN -3;
    END IF;
    IF p_amount IS NULL OR p_amount <= 0 THEN
        RETURN -1;
    END IF;
    IF length(COALESCE(p_name, '')) > 39 OR length(COALESCE(p_contact, '')) > 39 THEN
        RETURN -4;
    END IF;
    PERFORM corv_call_money_lock(p_company);
    IF p_amount > corv_center_call_money(p_company) THEN
        RETURN -100;
    END IF;
    INSERT INTO tbCallMoneyWithdraw (company_id, amount, name, contact, user_id)
    VALUES (p_company, p_amount, COALESCE(p_name, ''), COALESCE(p_contact, ''), v_session.user_id);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -1;
END $$;
GRANT EXECUTE ON FUNCTION ca_CallMoneyReq(integer, integer, text, text) TO corvantis;
