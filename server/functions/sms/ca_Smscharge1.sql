-- Moves p_amount won from the call money of the payer, the session's own
-- company, to the SMS credit of p_target, a company of its head office, in
-- one transaction under the payer's call-money lock. 1 moved; -1 an amount
-- of 0 or less; -2 more than the payer's call money; -3 a payer that is not
-- the session's company. A target outside the head office is refused.
CREATE OR REPLACE FUNCTION ca_Smscharge1(p_target integer, p_amount integer, p_payer integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_target);
    v_balance bigint;
BEGIN
    PERFORM corv_check_right('settlement');
    PERFORM corv_check_head_office();
    IF p_payer IS DISTINCT FROM v_session.company_id THEN
        RETURN -3;
    END IF;
    IF p_amount IS NULL OR p_amount <= 0 THEN
        RETURN -1;
    END IF;
    PERFORM corv_call_money_lock(p_payer);
    SELECT COALESCE(sum(m.amount), 0) INTO v_balance FROM tbCallMoney m WHERE m.company_id = p_payer;
    IF p_amount > v_balance THEN
        RETURN -2;
    END IF;
    INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind)
    VALUES (p_payer, -p_amount, format('문자 충전 (%s)', p_target), 13);
    INSERT INTO tbSmsCredit (company_id, amount, payer_id, user_id)
    VALUES (p_target, p_amount, p_payer, v_session.user_id);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -1;
END $$;
GRANT EXECUTE ON FUNCTION ca_Smscharge1(integer, integer, integer) TO corvantis;
