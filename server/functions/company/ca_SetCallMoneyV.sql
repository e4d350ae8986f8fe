-- Charges virtual call money to a branch of the session's call centre: it
-- counts in the balance but is never refunded. 1 charged; -1 an amount of 0
-- or less, or a memo too long; -2 the centre itself; -3 another centre than
-- the session's; -4 a company that is not a branch of the centre.
CREATE OR REPLACE FUNCTION ca_SetCallMoneyV(p_company integer, p_user integer, p_amount integer, p_center integer,
                                            p_memo text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    PERFORM corv_check_right('settlement');
    PERFORM corv_check_operator(p_user);
    IF p_center IS DISTINCT FROM (SELECT c.center_code::integer FROM companies c
                                   WHERE c.company_id = v_session.company_id) THEN
        RETURN -3;
    END IF;
    IF p_company = p_center THEN
        RETURN -2;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM companies c WHERE c.company_id = p_company AND c.center_code = p_center) THEN
        RETURN -4;
    END IF;
    IF p_amount IS NULL OR p_amount <= 0 OR length(COALESCE(p_memo, '')) > 127 THEN
        RETURN -1;
    END IF;
    PERFORM corv_call_money_lock(p_company);
    INSERT INTO tbCallMoney (company_id, amount, memo, kind, virtual_amount, user_id)
    VALUES (p_company, p_amount, COALESCE(p_memo, ''), 3, p_amount, p_user);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -1;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCallMoneyV(integer, integer, integer, integer, text) TO corvantis;
