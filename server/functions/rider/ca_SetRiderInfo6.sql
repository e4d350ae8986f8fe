-- A date-time text of the rider record ('YYYY-MM-DD HH24:MI'); NULL when it
-- is not one.
CREATE OR REPLACE FUNCTION corv_rider_record_time(p_text text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN date_trunc('minute', btrim(p_text)::timestamp);
EXCEPTION WHEN OTHERS THEN
    RETURN NULL;
END $$;

-- A stored value as the history shows it.
CREATE OR REPLACE FUNCTION corv_rider_record_value(p_value jsonb) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE jsonb_typeof(p_value)
               WHEN 'boolean' THEN CASE WHEN p_value = 'true'::jsonb THEN '예' ELSE '아니오' END
               WHEN 'string' THEN CASE WHEN p_value #>> '{}' ~ '^\d{4}-\d\d-\d\dT\d\d:\d\d'
                                       THEN replace(left(p_value #>> '{}', 16), 'T', ' ')
                                       ELSE p_value #>> '{}' END
               ELSE p_value #>> '{}'
           END
$$;

-- What a save of the rider record changed, for the rider's history: the
-- fields whose stored values differ, "label: old → new", in the form's
-- order; the resident number and the long texts (address, memos) are only
-- named.
CREATE OR REPLACE FUNCTION corv_rider_record_changes(p_old riders, p_new riders) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(string_agg(
               CASE WHEN l.col IN ('resident_no', 'address1', 'memo', 'insurance_memo') THEN l.label || ' 변경'
                    ELSE format('%s: %s → %s', l.label, corv_rider_record_value(o.value), corv_rider_record_value(n.value))
               END, ', ' ORDER BY l.ord), '')
      FROM (VALUES (1, 'name', '이름'), (2, 'rider_no', '기사번호'), (3, 'company_id', '소속회사'),
                   (4, 'start_place', '출발동'), (5, 'pda_phone', '단말기'), (6, 'mobile', '휴대폰'),
                   (7, 'hire_date', '입사일'), (8, 'retired', '퇴사'), (9, 'leave_date', '퇴사일'),
                   (10, 'resident_no', '주민번호'), (11, 'license_no', '면허번호'), (12, 'limited', '임시휴직'),
                   (13, 'policy_no', '보험번호'), (14, 'baecha_group_id', '배차그룹'), (15, 'car_type', '차종'),
                   (16, 'car_ton', '톤수'), (17, 'car_body', '종류'), (18, 'view_range', '오더보임'),
                   (19, 'address1', '주소'), (20, 'memo', '메모'), (21, 'rider_group_id', '기사그룹'),
                   (22, 'sms_baecha', '배차문자 거부'), (23, 'refuse_cancel_sms', '취소문자 거부'),
                   (24, 'pda_block', 'PDA 차단'), (25, 'share_block', '공유오더 차단'),
                   (26, 'own_order_block', '자사오더 차단'), (27, 'own_calls_only', '자사콜만 처리'),
                   (28, 'own_order_limit', '자사건수'), (29, 'share_order_limit', '공유건수'),
                   (30, 'own_delay_minutes', '자사지연(분)'), (31, 'own_delay_count', '자사지연(건)'),
                   (32, 'share_delay_minutes', '공유지연(분)'), (33, 'share_delay_count', '공유지연(건)'),
                   (34, 'pay_kind', '납입방법'), (35, 'withdraw_day', '출금일'), (36, 'pay_amount', '납입금'),
                   (37, 'day_deduct', '일차감'), (38, 'extra_deduct', '추가차감'), (39, 'base_charge', '기본충전금'),
                   (40, 'bank_code', '은행'), (41, 'account_holder', '예금주'), (42, 'account_no', '계좌번호'),
                   (43, 'card_registered', '카드등록'),
                   (44, 'own_transfer_cash_rate', '자사 이체 현금'), (45, 'own_transfer_cash_won', '자사 이체 현금 원'),
                   (46, 'own_transfer_credit_rate', '자사 이체 신용'),
                   (47, 'own_transfer_credit_won', '자사 이체 신용 원'),
                   (48, 'own_cash_rate', '자사수수료 현금'), (49, 'own_cash_won', '자사수수료 현금 원'),
                   (50, 'own_credit_rate', '자사수수료 신용'), (51, 'own_credit_won', '자사수수료 신용 원'),
                   (52, 'other_cash_rate', '공유수수료 현금'), (53, 'other_cash_won', '공유수수료 현금 원'),
                   (54, 'other_credit_rate', '공유수수료 신용'), (55, 'other_credit_won', '공유수수료 신용 원'),
                   (56, 'own_truck_cash_rate', '자사 트럭/밴 현금'), (57, 'own_truck_cash_won', '자사 트럭/밴 현금 원'),
                   (58, 'own_truck_credit_rate', '자사 트럭/밴 신용'),
                   (59, 'own_truck_credit_won', '자사 트럭/밴 신용 원'),
                   (60, 'other_truck_cash_rate', '공유 트럭/밴 현금'),
                   (61, 'other_truck_cash_won', '공유 트럭/밴 현금 원'),
                   (62, 'other_truck_credit_rate', '공유 트럭/밴 신용'),
                   (63, 'other_truck_credit_won', '공유 트럭/밴 신용 원'),
                   (64, 'own_subway_cash_rate', '자사 지하철 현금'), (65, 'own_subway_cash_won', '자사 지하철 현금 원'),
                   (66, 'own_subway_credit_rate', '자사 지하철 신용'),
                   (67, 'own_subway_credit_won', '자사 지하철 신용 원'),
                   (68, 'other_subway_cash_rate', '공유 지하철 현금'),
                   (69, 'other_subway_cash_won', '공유 지하철 현금 원'),
                   (70, 'other_subway_credit_rate', '공유 지하철 신용'),
                   (71, 'other_subway_credit_won', '공유 지하철 신용 원'),
                   (72, 'insurance', '보험유무'), (73, 'insurance_side', '보험구분'), (74, 'insurance_kind', '보험종류'),
                   (75, 'car_no', '차량번호'), (76, 'insurance_join', '가입일시'), (77, 'insurance_end', '유효기간'),
                   (78, 'insurance_memo', '보험메모'), (79, 'instant_withdraw', '즉시출금 사용'),
                   (80, 'save_customer_pos', '고객위치 저장'), (81, 'start_sign_check', '출발서명 확인'),
                   (82, 'dest_sign_check', '도착서명 확인'), (83, 'fee_per_order', '사용료 건당 기사'),
                   (84, 'rider_grade', '기사등급')) AS l(ord, col, label)
      JOIN jsonb_each(to_jsonb(p_old)) o ON o.key = l.col
      JOIN jsonb_each(to_jsonb(p_new)) n ON n.key = l.col
     WHERE o.value IS DISTINCT FROM n.value
$$;

-- Saves a rider's master record: a new rider of company p_company for key
-- 0, else the rider p_rider. The fields the record does not carry (server
-- and day-fee flags, prepaid, postal code, second address, phone, balances,
-- duty) keep their values; argument 36 (last insurance payment) and 42 (its
-- date, the zero date-time '1899-12-30 00:00' as a rule) are not stored.
-- "가상계좌 사용" hands a rider without a virtual account the next free one
-- of bank p_vbank (or of any bank) from the office's pool. The rate limits
-- of the form apply again: own-company rates in % up to 100, shared ones up
-- to 30 unless the vehicle is 지하철 (4). Each save adds one line to the
-- rider's history, with the session's operator, in the same transaction.
-- Returns the rider key; -1 no rider-administration right; -2 a rate over
-- its limit; -3 unknown rider; -4 a value out of its range (a list
-- position, a group of another office, a date, a text too long).
-- The company and the rider must be of the logged-in head office (else
-- refused as an error). The operator recorded is the session's, whatever
-- p_operator says.
CREATE OR REPLACE FUNCTION ca_SetRiderInfo6(
    p_rider integer, p_rider_no integer, p_company integer, p_insured_pos integer, p_insurance_side integer,
    p_retired integer, p_limited integer, p_rider_group integer, p_car_type integer, p_view_range integer,
    p_pay_kind integer, p_withdraw_day integer,
    p_own_cash_unit integer, p_other_cash_unit integer, p_own_truck_cash_unit integer,
    p_other_truck_cash_unit integer,
    p_vbank integer, p_insurance_kind integer, p_pay_amount integer, p_day_deduct integer, p_extra_deduct integer,
    p_own_cash integer, p_other_cash integer, p_own_truck_cash integer, p_other_truck_cash integer,
    p_base_charge integer,
    p_resident_no text, p_license_no text, p_policy_no text, p_name text, p_start_place text, p_address text,
    p_pda text, p_mobile text, p_memo text, p_last_payment integer, p_insurance_memo text,
    p_join text, p_leave text, p_insurance_join text, p_insurance_end text, p_last_payment_day text,
    p_own_delay_min integer, p_own_delay_count integer, p_share_delay_min integer, p_share_delay_count integer,
    p_use_virtual integer, p_account_no text, p_account_holder text, p_bank integer, p_sms_refuse integer,
    p_operator text,
    p_own_credit_unit integer, p_other_credit_unit integer, p_own_truck_credit_unit integer,
    p_other_truck_credit_unit integer,
    p_own_credit integer, p_other_credit integer, p_own_truck_credit integer, p_other_truck_credit integer,
    p_baecha_group integer, p_pda_block integer, p_cancel_sms_refuse integer, p_share_block integer,
    p_transfer_cash integer, p_transfer_cash_unit integer, p_transfer_credit integer,
    p_transfer_credit_unit integer,
    p_own_subway_cash_unit integer, p_other_subway_cash_unit integer, p_own_subway_credit_unit integer,
    p_other_subway_credit_unit integer,
    p_own_subway_cash integer, p_other_subway_cash integer, p_own_subway_credit integer,
    p_other_subway_credit integer,
    p_car_no text, p_card_registered integer, p_own_calls_only integer, p_own_limit integer, p_share_limit integer,
    p_own_order_block integer, p_instant_withdraw integer, p_grade integer, p_save_customer_pos integer,
    p_start_sign integer, p_dest_sign integer, p_car_ton integer, p_car_body integer, p_fee_per_order integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_operator operators;
    v_center integer;
    v_old riders;
    v_new riders;
    v_rider integer := p_rider;
    v_join timestamp := corv_rider_record_time(p_join);
    v_leave timestamp := corv_rider_record_time(p_leave);
    v_ins_join timestamp := corv_rider_record_time(p_insurance_join);
    v_ins_end timestamp := corv_rider_record_time(p_insurance_end);
    v_units integer[] := ARRAY[p_own_cash_unit, p_other_cash_unit, p_own_truck_cash_unit, p_other_truck_cash_unit,
                               p_own_credit_unit, p_other_credit_unit, p_own_truck_credit_unit,
                               p_other_truck_credit_unit, p_transfer_cash_unit, p_transfer_credit_unit,
                               p_own_subway_cash_unit, p_other_subway_cash_unit, p_own_subway_credit_unit,
                               p_other_subway_credit_unit];
    v_flags integer[] := ARRAY[p_retired, p_limited, p_sms_refuse, p_pda_block, p_cancel_sms_refuse, p_share_block,
                               p_card_registered, p_own_calls_only, p_own_order_block, p_instant_withdraw,
                               p_save_customer_pos, p_start_sign, p_dest_sign, p_fee_per_order, p_use_virtual];
BEGIN
    SELECT * INTO v_operator FROM operators o WHERE o.user_id = v_session.user_id;
    IF NOT FOUND OR NOT corv_has_right('rider_admin') THEN
        RETURN -1;
    END IF;
    PERFORM corv_check_own_company(p_company);
    IF p_rider > 0 THEN
        IF corv_check_rider(p_rider) = 0 THEN
            RETURN -3;
        END IF;
        SELECT * INTO v_old FROM riders r WHERE r.rider_id = p_rider FOR NO KEY UPDATE;
    ELSIF p_rider < 0 THEN
        RETURN -3;
    END IF;

    -- The rate limits, for rates in %.
    IF (p_transfer_cash_unit = 0 AND p_transfer_cash > 100) OR (p_transfer_credit_unit = 0 AND p_transfer_credit > 100)
       OR (p_own_cash_unit = 0 AND p_own_cash > 100) OR (p_own_truck_cash_unit = 0 AND p_own_truck_cash > 100)
       OR (p_own_credit_unit = 0 AND p_own_credit > 100) OR (p_own_truck_credit_unit = 0 AND p_own_truck_credit > 100)
       OR (p_car_type <> 4 AND ((p_other_cash_unit = 0 AND p_other_cash > 30)
                                OR (p_other_truck_cash_unit = 0 AND p_other_truck_cash > 30)
                                OR (p_other_credit_unit = 0 AND p_other_credit > 30)
                                OR (p_other_truck_credit_unit = 0 AND p_other_truck_credit > 30))) THEN
        RETURN -2;
    END IF;

    -- Values out of their range.
    SELECT c.center_code INTO v_center FROM companies c WHERE c.company_id = p_company;
    IF EXISTS (SELECT 1 FROM unnest(v_units || v_flags) u WHERE u IS NULL OR u NOT IN (0, 1))
       OR p_insured_pos NOT IN (0, 1) OR p_insurance_side NOT IN (0, 1)
       OR p_insurance_kind NOT BETWEEN 0 AND 3
       OR p_car_type NOT BETWEEN 0 AND 5 OR p_view_range NOT BETWEEN 0 AND 127
       OR p_pay_kind NOT BETWEEN 0 AND 4
       OR p_withdraw_day NOT BETWEEN 0 AND (CASE WHEN p_pay_kind = 1 THEN 6 ELSE 30 END)
       OR p_rider_no NOT BETWEEN 0 AND 32767 OR p_grade NOT BETWEEN 0 AND 2
       OR p_car_ton < 0 OR p_car_body < 0
       OR v_join IS NULL OR v_leave IS NULL OR v_ins_join IS NULL OR v_ins_end IS NULL
       OR length(p_name) > 39 OR length(p_start_place) > 39 OR length(p_pda) > 39 OR length(p_mobile) > 39
       OR length(p_resident_no) > 39 OR length(p_license_no) > 39 OR length(p_policy_no) > 39
       OR length(p_address) > 511 OR length(p_memo) > 2047 OR length(p_insurance_memo) > 2047
       OR length(p_account_no) > 19 OR length(p_account_holder) > 39 OR length(p_car_no) > 39
       OR (p_rider_group <> 0 AND NOT EXISTS (SELECT 1 FROM rider_groups g JOIN companies c ON c.company_id = g.company_id
                                               WHERE g.group_id = p_rider_group
                                                 AND c.parent_code = v_session.parent_code))
       OR (p_baecha_group <> 0 AND NOT EXISTS (SELECT 1 FROM baecha_groups b
                                                WHERE b.group_id = p_baecha_group AND b.center_code = v_center))
       OR (p_bank <> 0 AND NOT EXISTS (SELECT 1 FROM banks b WHERE b.bank_code = p_bank)) THEN
        RETURN -4;
    END IF;

    IF v_rider <= 0 THEN
        INSERT INTO riders (company_id, name) VALUES (p_company, p_name) RETURNING rider_id INTO v_rider;
    END IF;
    UPDATE riders SET
        rider_no = p_rider_no, company_id = p_company, insurance = p_insured_pos = 0,
        insurance_side = p_insurance_side, retired = p_retired = 1, limited = p_limited = 1,
        rider_group_id = p_rider_group, car_type = p_car_type, view_range = p_view_range, pay_kind = p_pay_kind,
        withdraw_day = p_withdraw_day,
        own_cash_won = p_own_cash_unit = 1, other_cash_won = p_other_cash_unit = 1,
        own_truck_cash_won = p_own_truck_cash_unit = 1, other_truck_cash_won = p_other_truck_cash_unit = 1,
        insurance_kind = p_insurance_kind, pay_amount = p_pay_amount, day_deduct = p_day_deduct,
        extra_deduct = p_extra_deduct,
        own_cash_rate = p_own_cash, other_cash_rate = p_other_cash, own_truck_cash_rate = p_own_truck_cash,
        other_truck_cash_rate = p_other_truck_cash, base_charge = p_base_charge,
        resident_no = p_resident_no, license_no = p_license_no, policy_no = p_policy_no, name = p_name,
        start_place = p_start_place, address1 = p_address, pda_phone = p_pda, mobile = p_mobile, memo = p_memo,
        insurance_memo = p_insurance_memo,
        hire_date = v_join, leave_date = v_leave, insurance_join = v_ins_join, insurance_end = v_ins_end,
        own_delay_minutes = p_own_delay_min, own_delay_count = p_own_delay_count,
        share_delay_minutes = p_share_delay_min, share_delay_count = p_share_delay_count,
        account_no = p_account_no, account_holder = p_account_holder, bank_code = p_bank,
        sms_baecha = p_sms_refuse = 1,
        own_credit_won = p_own_credit_unit = 1, other_credit_won = p_other_credit_unit = 1,
        own_truck_credit_won = p_own_truck_credit_unit = 1, other_truck_credit_won = p_other_truck_credit_unit = 1,
        own_credit_rate = p_own_credit, other_credit_rate = p_other_credit,
        own_truck_credit_rate = p_own_truck_credit, other_truck_credit_rate = p_other_truck_credit,
        baecha_group_id = p_baecha_group, pda_block = p_pda_block = 1, refuse_cancel_sms = p_cancel_sms_refuse = 1,
        share_block = p_share_block = 1,
        own_transfer_cash_rate = p_transfer_cash, own_transfer_cash_won = p_transfer_cash_unit = 1,
        own_transfer_credit_rate = p_transfer_credit, own_transfer_credit_won = p_transfer_credit_unit = 1,
        own_subway_cash_won = p_own_subway_cash_unit = 1, other_subway_cash_won = p_other_subway_cash_unit = 1,
        own_subway_credit_won = p_own_subway_credit_unit = 1, other_subway_credit_won = p_other_subway_credit_unit = 1,
        own_subway_cash_rate = p_own_subway_cash, other_subway_cash_rate = p_other_subway_cash,
        own_subway_credit_rate = p_own_subway_credit, other_subway_credit_rate = p_other_subway_credit,
        car_no = p_car_no, card_registered = p_card_registered = 1, own_calls_only = p_own_calls_only = 1,
        own_order_limit = p_own_limit, share_order_limit = p_share_limit, own_order_block = p_own_order_block = 1,
        instant_withdraw = p_instant_withdraw = 1, rider_grade = p_grade, save_customer_pos = p_save_customer_pos = 1,
        start_sign_check = p_start_sign = 1, dest_sign_check = p_dest_sign = 1, car_ton = p_car_ton,
        car_body = p_car_body, fee_per_order = p_fee_per_order = 1
     WHERE rider_id = v_rider
    RETURNING * INTO v_new;

    IF p_use_virtual = 1 THEN
        PERFORM corv_assign_virtual_account(v_rider, p_vbank, v_session.parent_code);
    END IF;

    INSERT INTO rider_history (rider_id, company_id, operator_id, operator_name, rider_name, rider_no, edit_flag,
                               content)
    VALUES (v_rider, p_company, v_operator.user_id, left(v_operator.name, 39), v_new.name, v_new.rider_no,
            CASE WHEN p_rider > 0 THEN 1 ELSE 0 END,
            left(CASE WHEN p_rider > 0 THEN COALESCE(NULLIF(corv_rider_record_changes(v_old, v_new), ''),
                                                     '변경 내용 없음')
                      ELSE format('신규등록: %s, 사번 %s', v_new.name, v_new.rider_no) END, 511));
    RETURN v_rider;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetRiderInfo6(integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, integer, text, text, text, text, text, text, text, text, text,
    integer, text, text, text, text, text, text, integer, integer, integer, integer, integer, text, text, integer,
    integer, text, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, text, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer) TO corvantis;
