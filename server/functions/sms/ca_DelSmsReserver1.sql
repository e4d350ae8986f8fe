-- Cancels a scheduled SMS of the session's company whose send time has not
-- come: the message leaves the outbox and its charge goes back to the call
-- money, in one transaction. 1 when cancelled, 0 when it was sent already
-- (or was never scheduled). Refused for a message of another company or one
-- that is not there.
CREATE OR REPLACE FUNCTION ca_DelSmsReserver1(p_sms integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_row tbSmsOutbox;
    v_refund integer;
BEGIN
    PERFORM corv_check_right('send_sms');
    -- The same lock as a send: the balance moves one change at a time.
    PERFORM pg_advisory_xact_lock(8123, v_session.company_id);
    SELECT * INTO v_row FROM tbSmsOutbox o
     WHERE o.sms_id = p_sms AND o.company_id = v_session.company_id
       FOR UPDATE;
    IF NOT FOUND THEN
        PERFORM corv_session_refuse('취소할 문자가 없습니다.');
    END IF;
    IF NOT v_row.scheduled OR v_row.send_at <= localtimestamp(0) THEN
        RETURN 0;
    END IF;
    DELETE FROM tbSmsOutbox o WHERE o.sms_id = v_row.sms_id;
    v_refund := round(v_row.price)::integer;
    IF v_refund > 0 THEN
        INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind)
        VALUES (v_row.company_id, v_refund, 'SMS 예약취소 1건', 13);
    END IF;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelSmsReserver1(integer) TO corvantis;
