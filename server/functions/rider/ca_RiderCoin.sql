-- The riders' deposit ledger.

-- A rider's movements from p_from to p_to ('YYYY-MM-DD HH24:MI', the end
-- excluded) of the kinds whose box is ticked (1) in the order 출금, 입금,
-- 오더, 재접, 일비; oldest first. The return value is the rider's balance.
CREATE OR REPLACE FUNCTION ca_FindCoinList2(p_from text, p_to text, p_rider integer,
                                            p_out integer, p_in integer, p_order integer,
                                            p_reconnect integer, p_daily integer)
RETURNS TABLE (booked_at timestamp, kind integer, amount integer, balance integer, memo text,
               company_name text, start_place text, dest_place text, receipt_day integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    v_company integer := corv_check_rider(p_rider);
    v_from timestamp;
    v_to timestamp;
    v_boxes boolean[] := ARRAY[p_out <> 0, p_in <> 0, p_order <> 0, p_reconnect <> 0, p_daily <> 0];
BEGIN
    PERFORM corv_set_return(COALESCE((SELECT r.balance FROM riders r
                                       WHERE r.rider_id = p_rider AND v_company <> 0), 0));
    BEGIN
        v_from := p_from::timestamp;
        v_to := p_to::timestamp;
    EXCEPTION WHEN OTHERS THEN
        RETURN;
    END;
    IF v_company = 0 THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT l.booked_at::timestamp, l.kind, l.amount, l.balance, left(l.memo, 2047)::text,
           left(COALESCE(c.name, ''), 39)::text,
           left(COALESCE(o.start_place, ''), 39)::text, left(COALESCE(o.dest_place, ''), 39)::text,
           COALESCE(to_char(o.dt_register, 'YYYYMMDD')::integer, 0)
      FROM rider_coin_ledger l
      LEFT JOIN companies c ON c.company_id = l.company_id
      LEFT JOIN tbOrder o ON o.order_id = l.order_id AND l.order_id <> 0
     WHERE l.rider_id = p_rider
       AND l.booked_at >= v_from AND l.booked_at < v_to
       AND v_boxes[corv_coin_kind_box(l.kind)]
     ORDER BY l.booked_at, l.ledger_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_FindCoinList2(text, text, integer, integer, integer, integer, integer, integer)
    TO corvantis;

-- Books money for a rider of the logged-in head office: the ledger row and
-- the new balance in one transaction, under the rider row's lock. A negative
-- amount takes money off: only from a rider of the booking company and only
-- what the balance covers. Only an operator with the rider-charge right
-- books, and only the kinds the windows offer (0 현금, 1 송금, 6 일비,
-- 7 기타). The operator named is the session's.
-- 1 booked; -1 no right; -2 the balance does not cover a negative amount;
-- -3 a negative amount for another company's rider; -4 unknown rider (key 0
-- included); -5 amount 0, or a balance past the integer range; -6 kind not
-- bookable.
CREATE OR REPLACE FUNCTION ca_RiderInCoin(p_rider integer, p_kind integer, p_amount integer,
                                          p_company integer, p_operator text, p_memo text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_company integer := corv_check_rider(p_rider);
    v_operator operators;
    v_balance bigint;
BEGIN
    SELECT * INTO v_operator FROM operators o WHERE o.user_id = v_session.user_id;
    IF NOT FOUND OR NOT v_operator.right_rider_charge THEN
        RETURN -1;
    END IF;
    IF v_company = 0 THEN
        RETURN -4;
    END IF;
    IF p_amount IS NULL OR p_amount = 0 THEN
        RETURN -5;
    END IF;
    IF p_kind IS NULL OR p_kind NOT IN (0, 1, 6, 7) THEN
        RETURN -6;
    END IF;
    IF p_amount < 0 AND v_company <> p_company THEN
        RETURN -3;
    END IF;
    SELECT r.balance::bigint + p_amount INTO v_balance FROM riders r WHERE r.rider_id = p_rider FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN -4;
    END IF;
    IF p_amount < 0 AND v_balance < 0 THEN
        RETURN -2;
    END IF;
    IF v_balance > 2147483647 OR v_balance < -2147483648 THEN
        RETURN -5;
    END IF;
    UPDATE riders SET balance = v_balance WHERE rider_id = p_rider;
    INSERT INTO rider_coin_ledger (rider_id, company_id, kind, amount, balance, memo, operator_id, operator_name)
    VALUES (p_rider, p_company, p_kind, p_amount, v_balance, corv_fit(COALESCE(p_memo, ''), 2047),
            v_operator.user_id, left(v_operator.name, 39));
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderInCoin(integer, integer, integer, integer, text, text) TO corvantis;

-- The rider's balance as the return value; 0 for an unknown rider. A rider
-- of another head office is refused (a failed call).
CREATE OR REPLACE FUNCTION ca_GetRiderCoin1(p_rider integer)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_check_rider(p_rider);
BEGIN
    RETURN COALESCE((SELECT r.balance FROM riders r WHERE r.rider_id = p_rider AND v_company <> 0), 0);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetRiderCoin1(integer) TO corvantis;
