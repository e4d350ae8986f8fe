-- Moves call money from the session's company to another company of its
-- head office, both ledger rows in this transaction under the lock of both
-- balances. The virtual part of the sender's balance is spent last and stays
-- virtual at the receiver. 1 moved; -1 an amount of 0 or less; -2 a receiver
-- that is not another company of the head office; -3 a sender that is not the
-- session's company; -4 a memo too long; -100 the sender's balance is short.
CREATE OR REPLACE FUNCTION ca_ChangeCallMoney(p_sender integer, p_receiver integer, p_amount integer, p_memo text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_balance bigint;
    v_real bigint;
    v_virtual integer;
BEGIN
    PERFORM corv_check_right('settlement');
    IF p_sender IS DISTINCT FROM v_session.company_id THEN
        RETURN -3;
    END IF;
    IF p_amount IS NULL OR p_amount <= 0 THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM companies c
                    WHERE c.company_id = p_receiver AND c.company_id <> p_sender
                      AND c.parent_code = v_session.parent_code AND NOT c.deleted) THEN
        RETURN -2;
    END IF;
    IF length(COALESCE(p_memo, '')) > 127 THEN
        RETURN -4;
    END IF;

    PERFORM corv_call_money_lock(p_sender, p_receiver);
    SELECT COALESCE(sum(m.amount), 0), COALESCE(sum(m.amount - m.virtual_amount), 0)
      INTO v_balance, v_real
      FROM tbCallMoney m WHERE m.company_id = p_sender;
    IF v_balance < p_amount THEN
        RETURN -100;
    END IF;
    v_virtual := LEAST(p_amount, GREATEST(0, p_amount - GREATEST(v_real, 0)))::integer;
    INSERT INTO tbCallMoney (company_id, amount, memo, kind, virtual_amount, counterpart, user_id) VALUES
        (p_sender, -p_amount, COALESCE(p_memo, ''), 1, -v_virtual, p_receiver, v_session.user_id),
        (p_receiver, p_amount, COALESCE(p_memo, ''), 2, v_virtual, p_sender, v_session.user_id);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN -1;
END $$;
GRANT EXECUTE ON FUNCTION ca_ChangeCallMoney(integer, integer, integer, text) TO corvantis;
