-- The rights of the session's operator (see server/README.md, "Roles and
-- the session"). A right is held only by a working operator; the keys name
-- the columns of operators:
--   rider_admin 기사관리, customer_admin 고객관리, settlement 회사정산,
--   send_sms 문자발송, rider_charge 기사충전, fare_table 요금표,
--   show_amount 금액표시.

-- Whether the session's operator holds the right p_right.
CREATE OR REPLACE FUNCTION corv_has_right(p_right text) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
DECLARE
    o operators;
BEGIN
    SELECT * INTO o FROM operators WHERE user_id = (corv_session()).user_id AND NOT retired;
    IF o.user_id IS NULL THEN
        RETURN false;
    END IF;
    -- An operator of a level above 0 administers neither riders nor
    -- customers, whatever the record's ticks say (the client's login does
    -- the same).
    IF o.level > 0 AND p_right IN ('rider_admin', 'customer_admin') THEN
        RETURN false;
    END IF;
    RETURN CASE p_right
        WHEN 'rider_admin' THEN o.right_rider_admin
        WHEN 'customer_admin' THEN o.right_customer_admin
        WHEN 'settlement' THEN o.right_settlement
        WHEN 'send_sms' THEN o.right_send_sms
        WHEN 'rider_charge' THEN o.right_rider_charge
        WHEN 'fare_table' THEN o.right_fare_table
        WHEN 'show_amount' THEN o.right_show_amount
    END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;

-- Refuses the call (42501, the text the operator sees) unless the session's
-- operator holds the right. Returns the session's row. Refusals are raised
-- here, not by a helper, so that a caller outside a handler shows no call
-- of the helper in the error's context.
CREATE OR REPLACE FUNCTION corv_check_right(p_right text) RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r session_backends := corv_session();
    v_name text := CASE p_right
        WHEN 'rider_admin' THEN '기사관리' WHEN 'customer_admin' THEN '고객관리'
        WHEN 'settlement' THEN '회사정산' WHEN 'send_sms' THEN '문자발송'
        WHEN 'rider_charge' THEN '기사충전' WHEN 'fare_table' THEN '요금표'
        WHEN 'show_amount' THEN '금액표시' END;
BEGIN
    IF v_name IS NULL THEN
        RAISE EXCEPTION 'unknown right %', p_right;
    END IF;
    IF NOT corv_has_right(p_right) THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = format('%s 권한이 없습니다.', v_name);
    END IF;
    RETURN r;
END $$;

-- Refuses the call unless the session's company is its own head office.
CREATE OR REPLACE FUNCTION corv_check_head_office() RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r session_backends := corv_session();
BEGIN
    IF r.company_id IS DISTINCT FROM r.parent_code THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = '본사에서만 할 수 있습니다.';
    END IF;
    RETURN r;
END $$;
