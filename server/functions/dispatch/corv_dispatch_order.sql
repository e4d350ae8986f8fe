-- Dispatch of one order to a rider, by terminal message or by SMS, in one
-- transaction: the order row is locked and must still be as the client saw
-- it (state and rider); the rider must be on the books, of the order's head
-- office or of a company the order's share reaches, on duty, not blocked (by
-- the rider's flags or by the order's company), below his limit of current
-- orders and, when the order comes to him now, hold his base deposit.
-- The session's head office dispatches its own orders, the orders handed
-- over to one of its companies (share kind 3 or 4), orders of another head
-- office shared far enough to reach the session's company
-- (corv_share_reaches), these once: only while no rider has them, to a rider
-- of its own, by terminal or SMS; and such an order it took (one of its
-- riders carries it) again to another rider of its own. Of two offices that
-- take one shared order at once the first wins; the other is told it was
-- taken (-10000). An order the session may not dispatch (any more) is
-- refused with the reason, before it is locked.
-- Every rule is checked on a plain read first, and again under the locks;
-- whatever is refused there is undone with the locks it took, so that a
-- refusal holds nothing. Another head office's rider is never locked (his
-- row only gets the key lock of the message that names him), and his
-- balance, base deposit and limit are not named in a refusal.
-- Then the order takes the rider and the target state (a new rider the
-- dispatch time too), the message is queued and the send log gets a row for
-- every company group involved. Each SMS part is one message of at most 80
-- bytes (a longer one is cut, as the client cuts its own texts), charged to
-- the operator's company at the SMS price like any other SMS; without the
-- call money for it nothing is dispatched.
-- One row: column 1 is 1 when done, -10000 for a stale order and -1 for
-- another refusal, whose text is column 5. Columns 2-4: order id, rider id,
-- target state.
CREATE OR REPLACE FUNCTION corv_dispatch_order(
    p_kind text, p_order integer, p_seen_state integer, p_target integer,
    p_cur_rider integer, p_rider integer, p_operator text,
    p_reserve text, p_release_min integer, p_callback text, p_parts text[])
RETURNS TABLE (result integer, order_id integer, rider_id integer, state integer, message text)
LANGUAGE plpgsql AS $$
DECLARE
    o tbOrder%ROWTYPE;
    r riders%ROWTYPE;
    v_check record;
    v_own_rider boolean;
    v_other boolean;
    v_limit integer;
    v_count integer;
    v_callback text := regexp_replace(COALESCE(p_callback, ''), '[^0-9]', '', 'g');
    v_recipient text;
    v_reserve timestamp;
    v_part integer;
    v_parts text[];
    v_company integer := (corv_session()).company_id;
    v_parent integer := (corv_session()).parent_code;
    v_price numeric(10, 2);
    v_cost integer;
    v_side text;
    v_now_side text;
    v_message text;
    v_reason text;
BEGIN
    -- How the session's head office stands to the order, and every rule, on
    -- a plain read: what is refused here is refused holding nothing.
    SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order;
    IF NOT FOUND THEN
        RETURN QUERY SELECT -1, p_order, p_rider, p_target, '오더를 찾을 수 없습니다.'::text;
        RETURN;
    END IF;
    v_side := corv_dispatch_side(o);
    IF v_side IS NULL THEN
        RETURN QUERY SELECT -10000, p_order, p_rider, p_target, corv_dispatch_unreached(o);
        RETURN;
    END IF;
    SELECT * INTO r FROM riders x WHERE x.rider_id = p_rider;
    v_own_rider := FOUND AND EXISTS (SELECT 1 FROM companies c WHERE c.company_id = r.company_id
                                                           AND c.parent_code = v_parent);
    SELECT * INTO v_check FROM corv_dispatch_refusal(p_kind, o, v_side, r, v_own_rider, p_seen_state, p_cur_rider,
                                                     p_target, v_callback, p_reserve);
    IF v_check.code <> 0 THEN
        RETURN QUERY SELECT v_check.code, p_order, p_rider, p_target, v_check.message;
        RETURN;
    END IF;

    BEGIN
        -- Under the locks. A refusal raises CVREF (code, reason), which
        -- undoes this block and every lock taken in it.
        SELECT * INTO o FROM tbOrder t WHERE t.order_id = p_order FOR NO KEY UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'CVREF', MESSAGE = '-1', DETAIL = '오더를 찾을 수 없습니다.';
        END IF;
        -- Another office took it, or the owner took the share back, meanwhile.
        v_now_side := corv_dispatch_side(o);
        IF v_side <> 'owner' AND v_now_side IS DISTINCT FROM v_side THEN
            RAISE EXCEPTION USING ERRCODE = 'CVREF', MESSAGE = '-10000',
                DETAIL = CASE WHEN v_now_side IS NULL THEN corv_dispatch_unreached(o)
                              ELSE '다른 곳에서 먼저 배차한 오더입니다.' END;
        END IF;
        -- The rider of the session's own head office is held as read; another
        -- office's rider is that office's to change meanwhile.
        IF v_own_rider THEN
            SELECT * INTO r FROM riders x WHERE x.rider_id = p_rider AND x.company_id = r.company_id FOR SHARE;
        ELSE
            SELECT * INTO r FROM riders x WHERE x.rider_id = p_rider AND x.company_id = r.company_id;
        END IF;
        IF NOT FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'CVREF', MESSAGE = '-1', DETAIL = '등록되지 않은 기사입니다.';
        END IF;
        SELECT * INTO v_check FROM corv_dispatch_refusal(p_kind, o, v_side, r, v_own_rider, p_seen_state,
                                                         p_cur_rider, p_target, v_callback, p_reserve);
        IF v_check.code <> 0 THEN
            RAISE EXCEPTION USING ERRCODE = 'CVREF', MESSAGE = v_check.code::text, DETAIL = v_check.message;
        END IF;

        v_other := NOT (r.company_id = ANY (ARRAY(SELECT corv_own_companies(o.company_id))));
        v_limit := CASE WHEN v_other THEN r.share_order_limit ELSE r.own_order_limit END;
        IF v_limit > 0 AND p_target BETWEEN 3 AND 5 THEN
            -- Dispatches to one rider wait for each other, so that two at once
            -- cannot both pass the limit: those of the rider's own office on
            -- the rider's lock, another office's on a lock of its own, which
            -- the rider's office never waits for.
            IF v_own_rider THEN
                PERFORM pg_advisory_xact_lock(hashtext('corvantis.rider'), p_rider);
            ELSE
                PERFORM pg_advisory_xact_lock(hashtext('corvantis.rider.' || v_parent), p_rider);
            END IF;
            SELECT count(*) INTO v_count FROM tbOrder t
             WHERE t.rider_id = p_rider AND t.state BETWEEN 3 AND 5 AND t.order_id <> p_order;
            IF v_count >= v_limit THEN
                RAISE EXCEPTION USING ERRCODE = 'CVREF', MESSAGE = '-1',
                    DETAIL = CASE WHEN v_own_rider THEN format('배차 제한 건수(%s건)를 넘었습니다.', v_limit)
                                  ELSE '배차 제한 건수를 넘었습니다.' END;
            END IF;
        END IF;
        IF p_target = 1 AND COALESCE(p_reserve, '') <> '' THEN
            v_reserve := p_reserve::timestamp;
        END IF;
        v_recipient := CASE WHEN r.mobile <> '' THEN r.mobile ELSE r.pda_phone END;

        IF p_kind = 'sms' THEN
            -- Each part goes as one SMS (80 bytes, the rest cut); a part longer
            -- than any text the dispatch window makes is refused.
            SELECT COALESCE(array_agg(corv_sms_cut(corv_fit(p, 511), 80) ORDER BY k), '{}') INTO v_parts
              FROM unnest(p_parts) WITH ORDINALITY u(p, k)
             WHERE k <= 4;
            SELECT p.price INTO v_price FROM tbSmsPrice p
             WHERE p.company_id IN (v_company, 0) ORDER BY (p.company_id = v_company) DESC LIMIT 1;
            v_cost := ceil((SELECT count(*) FROM unnest(v_parts) p WHERE p <> '') * COALESCE(v_price, 0))::integer;
            IF v_cost > 0 THEN
                -- One charge of a company at a time, as ca_SmsMsgNew takes it.
                PERFORM pg_advisory_xact_lock(8123, v_company);
                IF COALESCE((SELECT sum(m.amount) FROM tbCallMoney m WHERE m.company_id = v_company), 0) < v_cost THEN
                    RAISE EXCEPTION USING ERRCODE = 'CVREF', MESSAGE = '-1', DETAIL = '충전금이 부족합니다.';
                END IF;
                INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind, order_id, rider_id)
                VALUES (v_company, -v_cost, format('SMS배차 %s', p_order), 13, p_order, COALESCE(p_rider, 0));
            END IF;
        END IF;

        UPDATE tbOrder t
           SET rider_id = r.rider_id, rider_no = r.rider_no, rider_company_id = r.company_id,
               state = p_target,
               dt_reserve = CASE WHEN p_target = 1 THEN COALESCE(v_reserve, t.dt_reserve) ELSE t.dt_reserve END,
               reserve_release_min = CASE WHEN p_target = 1 THEN GREATEST(p_release_min, 0) ELSE t.reserve_release_min END,
               -- a new rider's list shows when he got the order
               dt_baecha = CASE WHEN p_target NOT BETWEEN 3 AND 6 THEN t.dt_baecha
                                WHEN t.rider_id <> r.rider_id THEN localtimestamp(0)
                                ELSE COALESCE(t.dt_baecha, localtimestamp(0)) END,
               dt_run = CASE WHEN p_target BETWEEN 4 AND 6 THEN COALESCE(t.dt_run, localtimestamp(0)) ELSE t.dt_run END,
               dt_pickup = CASE WHEN p_target BETWEEN 5 AND 6 THEN COALESCE(t.dt_pickup, localtimestamp(0)) ELSE t.dt_pickup END,
               dt_complete = CASE WHEN p_target = 6 THEN localtimestamp(0) ELSE t.dt_complete END
         WHERE t.order_id = p_order;

        IF p_kind = 'pda' THEN
            INSERT INTO rider_messages (kind, order_id, rider_id, recipient, callback, part_no, body, operator)
            VALUES ('pda', p_order, p_rider, left(r.pda_phone, 39), left(v_callback, 19), 1,
                    format('[%s] %s ▶ %s', p_order, o.start_place, o.dest_place), corv_fit(COALESCE(p_operator, ''), 39));
        ELSE
            FOR v_part IN 1 .. COALESCE(array_length(v_parts, 1), 0) LOOP
                CONTINUE WHEN COALESCE(v_parts[v_part], '') = '';
                INSERT INTO rider_messages (kind, order_id, rider_id, recipient, callback, part_no, body, operator)
                VALUES ('sms', p_order, p_rider, left(v_recipient, 39), left(v_callback, 19), v_part,
                        v_parts[v_part], corv_fit(COALESCE(p_operator, ''), 39));
            END LOOP;
        END IF;

        PERFORM corv_order_log(p_order, p_target, r.rider_id, p_operator,
            format('%s → %s (%s)', corv_order_state_name(p_seen_state), corv_order_state_name(p_target),
                   CASE WHEN p_kind = 'pda' THEN '단말기 배차' ELSE '문자 배차' END));
        -- The send-log rows for every group involved come from the order table's trigger.
    EXCEPTION WHEN SQLSTATE 'CVREF' THEN
        GET STACKED DIAGNOSTICS v_message = MESSAGE_TEXT, v_reason = PG_EXCEPTION_DETAIL;
    END;
    IF v_message IS NOT NULL THEN
        RETURN QUERY SELECT v_message::integer, p_order, p_rider, p_target, v_reason;
        RETURN;
    END IF;
    RETURN QUERY SELECT 1, p_order, p_rider, p_target, ''::text;
END $$;

-- The rules of a dispatch that a read can tell: code 0 when none refuses,
-- else the code and reason of the first that does. r is the rider read (all
-- NULL when there is none); p_own_rider whether he is of the session's head
-- office: only such a rider's amounts and limits are named.
CREATE OR REPLACE FUNCTION corv_dispatch_refusal(
    p_kind text, o tbOrder, p_side text, r riders, p_own_rider boolean, p_seen_state integer,
    p_cur_rider integer, p_target integer, p_callback text, p_reserve text,
    OUT code integer, OUT message text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_other boolean;
    v_on_duty boolean;
    v_reserve timestamp;
BEGIN
    code := -1;
    -- the order
    IF p_side = 'shared' THEN
        IF o.rider_id <> 0 THEN
            code := -10000;
            message := '다른 곳에서 먼저 배차한 오더입니다.';
            RETURN;
        END IF;
        IF o.state NOT IN (0, 1, 2) THEN
            message := '배차할 수 없는 상태입니다.';
            RETURN;
        END IF;
    ELSIF p_side = 'taken' AND o.state NOT IN (3, 4, 5) THEN
        message := '배차할 수 없는 상태입니다.';
        RETURN;
    END IF;
    IF p_side IN ('shared', 'taken') AND p_target NOT IN (3, 4) THEN
        message := '타사 공유 오더는 배차만 할 수 있습니다.';
        RETURN;
    END IF;
    IF o.state <> p_seen_state OR o.rider_id <> p_cur_rider THEN
        code := -10000;
        message := '수정 작업 이전에 상태가 변경 되었습니다. 오더를 확인해 주세요';
        RETURN;
    END IF;
    IF p_target NOT IN (1, 3, 4, 5, 6) THEN
        message := '배차할 수 없는 상태입니다.';
        RETURN;
    END IF;

    -- the rider
    IF r.rider_id IS NULL OR r.retired
       OR NOT corv_rider_may_carry(o.company_id, o.share_kind, o.pass_company_id, r.company_id) THEN
        message := '등록되지 않은 기사입니다.';
        RETURN;
    END IF;
    -- An order of another head office goes to a rider of the session's own.
    IF p_side <> 'owner' AND NOT p_own_rider THEN
        message := '자사 기사에게만 배차할 수 있습니다.';
        RETURN;
    END IF;
    v_other := NOT (r.company_id = ANY (ARRAY(SELECT corv_own_companies(o.company_id))));
    IF r.limited OR (p_kind = 'pda' AND r.pda_block) OR (v_other AND r.share_block)
       OR EXISTS (SELECT 1 FROM rider_blocks b WHERE b.company_id = o.company_id AND b.rider_id = r.rider_id) THEN
        message := '배차가 제한된 기사입니다.';
        RETURN;
    END IF;
    IF o.rider_id <> r.rider_id AND corv_rider_deposit_short(r.balance, r.base_charge) THEN
        message := CASE WHEN p_own_rider THEN corv_rider_deposit_message(r.balance, r.base_charge)
                        ELSE '기사충전금이 부족합니다.' END;
        RETURN;
    END IF;
    SELECT s.on_duty INTO v_on_duty FROM rider_status s WHERE s.rider_id = r.rider_id;
    IF NOT COALESCE(v_on_duty, false) THEN
        message := '출근하지 않은 기사입니다.';
        RETURN;
    END IF;

    -- the message
    -- The callback number is one of the dispatching office's.
    IF p_callback <> '' AND NOT EXISTS (SELECT 1 FROM corv_sms_callbacks(CASE WHEN p_side = 'owner' THEN o.company_id
                                                                             ELSE (corv_session()).company_id END) n
                                         WHERE n.number = p_callback) THEN
        message := '등록되지 않은 회신번호입니다.';
        RETURN;
    END IF;
    IF p_kind = 'sms' AND p_callback = '' THEN
        message := '회신번호를 확인하세요!';
        RETURN;
    END IF;
    IF p_kind = 'sms' AND r.mobile = '' AND r.pda_phone = '' THEN
        message := '기사의 핸드폰 번호가 없습니다.';
        RETURN;
    END IF;
    IF p_target = 1 AND COALESCE(p_reserve, '') <> '' THEN
        BEGIN
            v_reserve := p_reserve::timestamp;
        EXCEPTION WHEN others THEN
            message := '예약 시간을 확인하세요.';
            RETURN;
        END;
    END IF;
    code := 0;
    message := '';
END $$;

-- Why an order of another head office is not the session's to dispatch (any
-- more): its owner took the share back, or shares it no further than other
-- companies.
CREATE OR REPLACE FUNCTION corv_dispatch_unreached(o tbOrder) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN o.share_kind = 0 THEN '공유가 해제된 오더입니다.'
                ELSE '공유 범위 밖의 오더입니다.' END
$$;

-- How the session's head office stands to an order it dispatches: 'owner'
-- (an order of its own), 'pass' (handed over, share kind 3 or 4, to one of
-- its companies), 'taken' (another head office's order one of its riders
-- carries) or 'shared' (another head office's order shared far enough to
-- reach the company the session works for). NULL for any other order.
CREATE OR REPLACE FUNCTION corv_dispatch_side(o tbOrder) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_parent integer := (corv_session()).parent_code;
    v_company integer := corv_session_view_company();
BEGIN
    IF EXISTS (SELECT 1 FROM companies c WHERE c.company_id = o.company_id AND c.parent_code = v_parent) THEN
        RETURN 'owner';
    END IF;
    IF o.share_kind IN (3, 4)
       AND EXISTS (SELECT 1 FROM companies c WHERE c.company_id = o.pass_company_id AND c.parent_code = v_parent) THEN
        RETURN 'pass';
    END IF;
    IF o.rider_id <> 0
       AND EXISTS (SELECT 1 FROM riders x JOIN companies c ON c.company_id = x.company_id
                    WHERE x.rider_id = o.rider_id AND c.parent_code = v_parent) THEN
        RETURN 'taken';
    END IF;
    IF COALESCE(corv_share_reaches(o, v_company, corv_order_own_companies(v_company)), false) THEN
        RETURN 'shared';
    END IF;
    RETURN NULL;
END $$;
