-- A refund request of a company's call money to its bank account (kind 1,
-- the only kind), made by the company or a company of its group. The
-- amount must be above 0 and within what may be refunded now (the balance
-- without its virtual part and the requests pending). One row: the result
-- (1 stored; -1 no amount; -2 not allowed; -3 another kind; -4 no bank
-- account to pay it to; -100 above the refundable amount) and its message;
-- two texts left empty.
CREATE OR REPLACE FUNCTION ca_SendMoneyIn1(p_kind integer, p_company integer, p_amount integer)
RETURNS TABLE (code integer, message varchar(127), text1 varchar(19), text2 varchar(19))
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_refundable bigint;
    v_id integer;
BEGIN
    PERFORM corv_check_right('settlement');
    IF p_kind IS DISTINCT FROM 1 THEN
        RETURN QUERY SELECT -3, '처리할 수 없는 요청입니다.'::varchar(127), ''::varchar(19), ''::varchar(19);
        RETURN;
    END IF;
    IF NOT corv_rebate_may_act(v_session.company_id, p_company) THEN
        RETURN QUERY SELECT -2, '같은 그룹의 회사만 환급을 요청할 수 있습니다.'::varchar(127), ''::varchar(19),
                            ''::varchar(19);
        RETURN;
    END IF;
    IF p_amount IS NULL OR p_amount <= 0 THEN
        RETURN QUERY SELECT -1, '요청금액을 입력하세요.'::varchar(127), ''::varchar(19), ''::varchar(19);
        RETURN;
    END IF;
    -- The money goes to the company's account: bank, number and holder.
    IF NOT EXISTS (SELECT 1 FROM companies c LEFT JOIN banks b ON b.bank_code = c.bank_code
                    WHERE c.company_id = p_company AND btrim(c.account_no) <> '' AND btrim(c.account_holder) <> ''
                      AND COALESCE(NULLIF(btrim(c.bank_name), ''), b.name, '') <> '') THEN
        RETURN QUERY SELECT -4, '환급받을 계좌(은행, 계좌번호, 예금주)가 없습니다. 회사 정보에 계좌를 등록하세요.'::varchar(127),
                            ''::varchar(19), ''::varchar(19);
        RETURN;
    END IF;
    PERFORM corv_call_money_lock(p_company);
    v_refundable := corv_call_money_refundable(p_company);
    IF p_amount > v_refundable THEN
        RETURN QUERY SELECT -100, format('환급가능금액(%s원)보다 많은 금액은 요청할 수 없습니다.',
                                         to_char(v_refundable, 'FM999,999,999,990'))::varchar(127),
                            ''::varchar(19), ''::varchar(19);
        RETURN;
    END IF;
    INSERT INTO tbCallMoneyRebate (company_id, amount, user_id, bank_code, bank_name, account_no, account_holder)
    SELECT c.company_id, p_amount, v_session.user_id, c.bank_code,
           COALESCE(NULLIF(c.bank_name, ''), b.name, ''), c.account_no, c.account_holder
      FROM companies c
      LEFT JOIN banks b ON b.bank_code = c.bank_code
     WHERE c.company_id = p_company
    RETURNING rebate_id INTO v_id;
    RETURN QUERY SELECT 1, '환급 요청이 접수되었습니다.'::varchar(127), ''::varchar(19), ''::varchar(19);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SendMoneyIn1(integer, integer, integer) TO corvantis;
