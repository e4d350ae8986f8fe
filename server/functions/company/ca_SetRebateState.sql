-- Cancels (2) or approves (0) a company's pending refund requests. The
-- centre is the one of the session's company. Only a company of the
-- requester's group cancels; only a company of call_money_approvers
-- approves, and the approval debits the refunded amount. 1 done; 0 nothing
-- pending; -1 another state; -2 not allowed to the session's company;
-- -3 another centre; -100 the balance no longer covers the refund.
CREATE OR REPLACE FUNCTION ca_SetRebateState(p_company integer, p_state integer, p_center integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_me companies;
    v_target companies;
    v_amount bigint;
BEGIN
    PERFORM corv_check_right('settlement');
    SELECT * INTO v_me FROM companies c WHERE c.company_id = v_session.company_id;
    SELECT * INTO v_target FROM companies c WHERE c.company_id = p_company;
    IF p_center IS DISTINCT FROM v_me.center_code::integer THEN
        RETURN -3;
    END IF;
    IF p_state = 2 THEN
        IF NOT (v_me.company_id = v_target.company_id
                OR (v_target.group_code <> 0 AND v_me.group_code = v_target.group_code)) THEN
            RETURN -2;
        END IF;
    ELSIF p_state = 0 THEN
        IF NOT EXISTS (SELECT 1 FROM call_money_approvers a WHERE a.company_id = v_me.company_id) THEN
            RETURN -2;
        END IF;
    ELSE
        RETURN -1;
    END IF;

    PERFORM corv_call_money_lock(p_company);
    SELECT sum(r.amount) INTO v_amount
      FROM (SELECT r.amount FROM tbCallMoneyRebate r
             WHERE r.company_id = p_company AND r.state = 1 FOR UPDATE) r;
    IF v_amount IS NULL THEN
        RETURN 0;
    END IF;
    IF p_state = 0 THEN
        -- What the requests set aside must still be there, virtual money apart.
        IF COALESCE((SELECT sum(m.amount - m.virtual_amount) FROM tbCallMoney m WHERE m.company_id = p_company), 0)
           < v_amount THEN
            RETURN -100;
        END IF;
        INSERT INTO tbCallMoney (company_id, amount, memo, kind, user_id)
        VALUES (p_company, -v_amount::integer, '환급', 4, v_session.user_id);
    END IF;
    UPDATE tbCallMoneyRebate r
       SET state = p_state, decided = localtimestamp(0), decided_by = v_me.company_id
     WHERE r.company_id = p_company AND r.state = 1;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -1;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetRebateState(integer, integer, integer) TO corvantis;
