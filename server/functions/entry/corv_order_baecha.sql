-- Save and dispatch of the order window in one transaction, shared by
-- ca_SOrderBaecha208_1, 207_1, 208 and 207, whose values arrive as one array
-- text (a function takes at most 100 arguments). p_consign: the form has the
-- consignment block (values 74-82); p_window: partner share, vehicle lock and
-- callback number (92-94) of the dispatch window's forms; the last value of
-- every form is the row version the window loaded (0 for a new order).
-- Inside, v holds the 119 values in the order of ca_SOrderBaecha208_1, NULL
-- where not sent.
-- The form is stored by the order window's own saves (ca_SOrderNew209 for a
-- new order, corv_order_edit for a stored one, the state and rider kept),
-- then the order goes to the rider by the dispatch window's dispatch
-- (corv_dispatch_order). An order of an earlier day (past-order or
-- receipt-time flag, or one in the archive) only takes the rider and the
-- state: no message goes to a rider. A refusal at any step leaves nothing
-- stored.
-- One row: 1 the order id or a refusal, 2 0, 3 and 4 the rider's deposit and
-- base deposit with -200, 5 the reason of a refusal without a code of its own.
--   -10000 no valid customer or receiving company
--   -100 card at origin or destination with a rider whose terminal is not Android
--   -200 the rider's deposit below the base deposit
--   -300 a shared order while the company's call money is below 30,000
--   -400 the order is not in the state the window held (value 33), changed
--        in any other way since the window loaded it, or gone
--   -150 the department's spending limit
--   -500 ... -900 the edit's refusals, with their reason
--   -1 any other refusal, with its reason (another office's order; the
--        deposit of another office's rider, without its amounts)
CREATE OR REPLACE FUNCTION corv_order_baecha(p_args text, p_consign boolean, p_window boolean)
RETURNS TABLE (result integer, col2 integer, deposit integer, base_deposit integer, reason text)
LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    v_session session_backends := corv_session();
    a text[] := array_replace(p_args::text[], NULL, '');
    v text[];
    r riders%ROWTYPE;
    o record;
    c companies%ROWTYPE;
    v_id integer;
    v_target integer;
    v_archive boolean := false;
    v_record boolean;
    v_new_rider boolean;
    v_code integer;
    v_count integer;
    v_row record;
    v_msg text;
    v_detail text;
    v_seen_version integer;
    v_owner integer;
BEGIN
    v_count := 108 + (CASE WHEN p_consign THEN 9 ELSE 0 END) + (CASE WHEN p_window THEN 3 ELSE 0 END);
    IF cardinality(a) <> v_count THEN
        RAISE EXCEPTION 'this order dispatch takes % values, got %', v_count, cardinality(a);
    END IF;
    v_seen_version := a[v_count]::integer;
    a := a[1:v_count - 1];
    IF NOT p_consign THEN
        a := a[1:73] || array_fill(NULL::text, ARRAY[9]) || a[74:];
    END IF;
    v := CASE WHEN p_window THEN a ELSE a[1:91] || array_fill(NULL::text, ARRAY[3]) || a[92:] END;
    v_id := v[1]::integer;
    v_target := v[56]::integer;
    PERFORM corv_check_operator(v[83]::integer);
    IF v_target NOT IN (1, 3, 4) THEN
        RAISE EXCEPTION 'an order dispatch cannot move an order to state %', v_target;
    END IF;
    -- Another head office's order (one shared or handed to this office) is
    -- its owner's to edit: the dispatch window dispatches it.
    v_owner := COALESCE((SELECT t.company_id FROM tbOrder t WHERE t.order_id = v_id),
                        (SELECT t.company_id FROM tbOrderOld t WHERE t.order_id = v_id));
    IF v_id <> 0 AND v_owner IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM companies oc WHERE oc.company_id = v_owner
                                                     AND oc.parent_code = v_session.parent_code) THEN
        RETURN QUERY SELECT -1, 0, 0, 0, '타사 오더는 접수창에서 배차할 수 없습니다. 개별배차로 배차해 주세요.'::text;
        RETURN;
    END IF;
    SELECT * INTO c FROM companies WHERE company_id = v[2]::integer;
    IF NOT FOUND THEN
        RETURN QUERY SELECT -10000, 0, 0, 0, ''::text;
        RETURN;
    END IF;
    PERFORM corv_check_own_company(c.company_id);

    -- The rider and what the order asks of him.
    -- A rider of another head office only for an order shared to reach his
    -- company; any other is unknown here (his deposit is his office's).
    SELECT * INTO r FROM riders WHERE rider_id = v[4]::integer;
    IF NOT FOUND OR r.retired
       OR NOT corv_rider_may_carry(c.company_id, v[35]::integer,
                                   COALESCE((SELECT t.pass_company_id FROM past_orders t WHERE t.order_id = v_id
                                             AND v_id <> 0 LIMIT 1), 0), r.company_id) THEN
        RETURN QUERY SELECT -1, 0, 0, 0, '등록되지 않은 기사입니다.'::text;
        RETURN;
    END IF;
    IF COALESCE(v[92], '0')::integer > 0 THEN
        RETURN QUERY SELECT -1, 0, 0, 0, '프로그램사 공유 오더는 접수창에서 배차할 수 없습니다.'::text;
        RETURN;
    END IF;
    IF v[27]::integer IN (8, 9) AND NOT r.android THEN
        RETURN QUERY SELECT -100, 0, 0, 0, ''::text;
        RETURN;
    END IF;
    IF COALESCE(v[93], '0')::integer <> 0 AND r.car_type <> v[28]::integer THEN
        RETURN QUERY SELECT -1, 0, 0, 0, '차종지정된 오더는 기사의 차종과 일치해야 배차 가능합니다.'::text;
        RETURN;
    END IF;
    IF v[27]::integer = 3 AND v[45]::integer = 1
       AND NOT (r.company_id = ANY (corv_order_own_companies(c.company_id))) THEN
        RETURN QUERY SELECT -1, 0, 0, 0, '결제타입이 기사송금이면 타기사에게 배차할 수 없습니다.'::text;
        RETURN;
    END IF;

    IF v_id <> 0 THEN
        -- Another office's order is refused before it is locked.
        PERFORM corv_check_own_company(COALESCE((SELECT t.company_id FROM tbOrder t WHERE t.order_id = v_id),
                                                (SELECT t.company_id FROM tbOrderOld t WHERE t.order_id = v_id),
                                                c.company_id));
        SELECT * INTO o FROM tbOrder t WHERE t.order_id = v_id FOR UPDATE;
        IF NOT FOUND THEN
            SELECT * INTO o FROM tbOrderOld t WHERE t.order_id = v_id FOR UPDATE;
            IF NOT FOUND THEN
                RETURN QUERY SELECT -400, 0, 0, 0, ''::text;
                RETURN;
            END IF;
            v_archive := true;
        END IF;
    END IF;
    v_record := v_archive OR v[51]::integer <> 0 OR v[72]::integer <> 0;
    -- The deposit rule of every dispatch, for a rider the order comes to now.
    IF v_id = 0 THEN
        v_new_rider := true;
    ELSE
        v_new_rider := o.rider_id IS DISTINCT FROM r.rider_id;
    END IF;
    IF v_new_rider AND corv_rider_deposit_short(r.balance, r.base_charge) THEN
        -- The amounts only of a rider of the head office; another office's
        -- rider is refused without them.
        IF r.company_id = ANY (ARRAY(SELECT corv_own_companies(c.company_id))) THEN
            RETURN QUERY SELECT -200, 0, r.balance, r.base_charge, ''::text;
        ELSE
            RETURN QUERY SELECT -1, 0, 0, 0, '기사충전금이 부족합니다.'::text;
        END IF;
        RETURN;
    END IF;

    BEGIN
        IF v_id = 0 THEN
            -- ca_SOrderNew209's 112 values, received and without a rider.
            SELECT * INTO v_row FROM ca_SOrderNew209((ARRAY[
                '0', v[2], v[39], c.group_code::text, v[3], '0', v[5], v[36], v[38], v[52],
                v[6], v[7], v[8], v[10], v[11], v[61], v[9], v[41], v[42],
                v[53], v[12], v[13], v[14], v[16], v[17], v[62], v[15], v[43], v[44],
                v[18], '2', v[73], '', v[32], v[26], v[19],
                v[27], v[59], v[28], v[29], v[30], v[46], v[57], v[35], v[40], v[31], v[58], v[60],
                v[20], v[22], v[21], v[23], v[24], v[55], v[25], v[54],
                v[84], v[65], v[47], v[48], v[49], v[50], c.link_code::text, v[45],
                COALESCE(v[74], '0'), COALESCE(v[75], ''), COALESCE(v[76], ''), COALESCE(v[77], ''),
                COALESCE(v[78], ''), COALESCE(v[79], ''), COALESCE(v[80], ''), COALESCE(v[81], ''),
                COALESCE(v[82], ''), v[83], '0', '0', '0',
                v[85], v[86], v[87], v[88], v[89], v[90], v[91], COALESCE(v[93], '0'),
                v_session.parent_code::text] || v[95:110] || v[111:116] || ARRAY[v[117], v[118], v[119], '0'])::text);
            v_code := v_row.result;
            IF v_code < 0 THEN
                RAISE EXCEPTION USING ERRCODE = 'CVREF', MESSAGE = v_code::text,
                    DETAIL = CASE WHEN v_code = -150 THEN
                                 format('이용합계금액 %s원이어서 제한금액 %s원을 넘었습니다.',
                                        to_char(v_row.deposit, 'FM999,999,999,990'),
                                        to_char(v_row.base_deposit, 'FM999,999,999,990'))
                             ELSE '' END;
            END IF;
            v_id := v_code;
            SELECT * INTO o FROM tbOrder t WHERE t.order_id = v_id FOR UPDATE;
        ELSE
            -- corv_order_edit's 114 values; the order keeps its state, rider,
            -- reservation and what the dispatch form does not carry.
            v_code := corv_order_edit(ARRAY[
                v[1], v[2], v[39], c.group_code::text, v[3], o.rider_id::text, v[5], v[36], v[38], v[52],
                v[6], v[7], v[8], v[10], v[11], v[61], v[9], v[41], v[42],
                v[53], v[12], v[13], v[14], v[16], v[17], v[62], v[15], v[43], v[44],
                v[18], o.state::text, v[73], COALESCE(to_char(o.dt_reserve, 'YYYY-MM-DD HH24:MI'), ''),
                v[32], v[26], v[19],
                v[27], v[59], v[28], v[29], v[30], v[46], v[57], v[35], v[40], v[31], v[58], v[60],
                v[20], v[22], v[21], v[23], v[24], v[55], v[25], v[54],
                v[84], v[65], v[47], v[48], v[49], v[50], v[51], v[33], o.rider_id::text, v[45],
                COALESCE(v[74], o.consign_info::integer::text), v[75], v[76], v[77], v[78], v[79], v[80],
                v[81], v[82], v[83], o.baecha_distance::text, '0', '', o.start_dong_id::text, o.dest_dong_id::text,
                v[85], v[86], v[87], v[88], v[89], v[90], v[91], COALESCE(v[93], o.fixed_car_kind::integer::text)]
                || v[95:110] || v[111:116] || ARRAY[v[117], v[118], v[119]],
                NULL, false, v_seen_version);
            IF v_code < 0 THEN
                RAISE EXCEPTION USING ERRCODE = 'CVREF',
                    MESSAGE = (CASE v_code WHEN -200 THEN -10000 WHEN -100 THEN -400 ELSE v_code END)::text,
                    DETAIL = CASE v_code
                                 WHEN -500 THEN '플사공유된 과거오더는 수정할 수 없습니다.'
                                 WHEN -600 THEN '수주회사가 잠겨 있는 오더는 수정하실수 없습니다.'
                                 WHEN -800 THEN '45일 지난 오더는 수정하실 수 없습니다.'
                                 WHEN -900 THEN '지난오더수정 권한이 없어 지난 오더를 수정할 수 없습니다.'
                                 ELSE '' END;
            END IF;
            IF v_archive THEN
                SELECT * INTO o FROM tbOrderOld t WHERE t.order_id = v_id;
            ELSE
                SELECT * INTO o FROM tbOrder t WHERE t.order_id = v_id;
            END IF;
        END IF;

        IF v_record THEN
            -- An order of an earlier day: the rider and the state are recorded.
            IF v_archive THEN
                UPDATE tbOrderOld t SET rider_id = r.rider_id, rider_no = r.rider_no, rider_company_id = r.company_id,
                       state = v_target, dt_baecha = COALESCE(t.dt_baecha, t.dt_register)
                 WHERE t.order_id = v_id;
            ELSE
                UPDATE tbOrder t SET rider_id = r.rider_id, rider_no = r.rider_no, rider_company_id = r.company_id,
                       state = v_target, dt_baecha = COALESCE(t.dt_baecha, t.dt_register)
                 WHERE t.order_id = v_id;
            END IF;
            PERFORM corv_order_log(v_id, v_target, r.rider_id, v[5],
                format('%s → %s (지난 오더 배차)', corv_order_state_name(o.state), corv_order_state_name(v_target)));
        ELSE
            SELECT * INTO v_row FROM corv_dispatch_order(
                CASE WHEN v[66]::integer = 1 THEN 'sms' ELSE 'pda' END, v_id, o.state, v_target, o.rider_id,
                r.rider_id, v[5], v[63], v[64]::integer, COALESCE(v[94], ''), ARRAY[v[67], v[68], v[69], v[70]]);
            IF v_row.result <> 1 THEN
                RAISE EXCEPTION USING ERRCODE = 'CVREF',
                    MESSAGE = (CASE WHEN v_row.result = -10000 THEN -400 ELSE -1 END)::text,
                    DETAIL = CASE WHEN v_row.result = -10000 THEN '' ELSE v_row.message END;
            END IF;
        END IF;
    EXCEPTION WHEN SQLSTATE 'CVREF' THEN
        GET STACKED DIAGNOSTICS v_msg = MESSAGE_TEXT, v_detail = PG_EXCEPTION_DETAIL;
        RETURN QUERY SELECT v_msg::integer, 0, 0, 0, COALESCE(v_detail, '');
        RETURN;
    END;
    RETURN QUERY SELECT v_id, 0, 0, 0, ''::text;
END $$;
