-- The edit of a stored order from the order window, shared by
-- ca_SOrderEdit115 (both arrangements), ca_SOrderEdit114 and
-- ca_SOrderEdit114_Penalty. v holds the 114 values in the order of
-- ca_SOrderEdit115's table arrangement; a NULL is a value the caller did not
-- send and keeps what the order holds (the happy-call number of the 대기/문의
-- arrangement, the consignment block of the 114 forms). p_partner is the
-- program-company share flag, NULL when not sent. p_penalty: the rider
-- answers for taking the order back. p_seen_version: the row version of the
-- order as the window loaded it.
--
-- Answers the order id, or a refusal with nothing changed:
--   -100 the order's rider is not the one the window loaded
--   -200 no valid customer (one of the head office's)
--   -300 the order becomes shared while the company's call money is below 30,000
--   -400 the order's state is not the one the window loaded, it changed in
--        any other way since (a newer row version), or it is gone
--   -500 a past order shared with the program company, to 대기, 완료, 취소 or 문의
--   -600 cancelling an order of a locked receiving company
--   -800 a past order shared to all whose receipt lies 45 days or more back
--   -900 a past order, and the session's operator lacks the right 지난오더수정
-- The order row (today's table or the archive), its consignment row and its
-- change-log row change together; today's table writes the send-log rows
-- through its trigger.
DROP FUNCTION IF EXISTS corv_order_edit(text[], text, boolean);
CREATE OR REPLACE FUNCTION corv_order_edit(v text[], p_partner text, p_penalty boolean, p_seen_version integer)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_session session_backends := corv_session();
    o record;
    v_id integer := v[1]::integer;
    v_state integer := v[31]::integer;
    v_rider integer := v[6]::integer;
    v_archive boolean := false;
    v_past boolean;
    v_desc text;
BEGIN
    IF cardinality(v) <> 114 THEN
        RAISE EXCEPTION 'an order edit takes 114 values, got %', cardinality(v);
    END IF;
    -- Another office's order is refused before it is locked.
    PERFORM corv_check_own_company(COALESCE((SELECT t.company_id FROM tbOrder t WHERE t.order_id = v_id),
                                            (SELECT t.company_id FROM tbOrderOld t WHERE t.order_id = v_id),
                                            v[2]::integer));
    SELECT * INTO o FROM tbOrder WHERE order_id = v_id FOR UPDATE;
    IF NOT FOUND THEN
        SELECT * INTO o FROM tbOrderOld WHERE order_id = v_id FOR UPDATE;
        IF NOT FOUND THEN
            RETURN -400;
        END IF;
        v_archive := true;
    END IF;
    -- The order and the company it goes to are of the session's head office.
    PERFORM corv_check_own_company(o.company_id);
    PERFORM corv_check_own_company(v[2]::integer);

    IF o.rider_id <> v[65]::integer THEN
        RETURN -100;
    END IF;
    IF o.state <> v[64]::integer OR o.row_version IS DISTINCT FROM p_seen_version THEN
        RETURN -400;
    END IF;
    -- An order of an earlier day: the archive's, or one the window loaded as such.
    v_past := v_archive OR v[63]::integer <> 0;
    IF v_past THEN
        IF NOT EXISTS (SELECT 1 FROM operators WHERE user_id = v_session.user_id AND right_edit_past_order) THEN
            RETURN -900;
        END IF;
        IF o.share_kind = 1
           AND COALESCE(o.dt_receive, o.dt_register)::date <= current_date - 45 THEN
            RETURN -800;
        END IF;
        IF o.partner_share <> 0 AND v_state IN (0, 6, 7, 8) THEN
            RETURN -500;
        END IF;
    END IF;
    IF v_state = 7 AND EXISTS (SELECT 1 FROM companies WHERE company_id = v[2]::integer AND member_state = 0) THEN
        RETURN -600;
    END IF;
    IF v[5]::integer <= 0 OR NOT corv_own_customer(v[5]::integer) THEN
        RETURN -200;
    END IF;
    IF v[44]::integer IN (1, 2, 5) AND o.share_kind NOT IN (1, 2, 5)
       AND COALESCE((SELECT sum(amount) FROM tbCallMoney WHERE company_id = v[2]::integer), 0) < 30000 THEN
        RETURN -300;
    END IF;

    -- An edit keeps the order's state or moves it as the window's actions do,
    -- and keeps or drops its rider.
    IF v_state <> o.state AND v_state NOT IN (0, 1, 2, 6, 7, 8) THEN
        RAISE EXCEPTION 'an order edit cannot move an order to state %', v_state;
    END IF;
    IF v_rider <> 0 AND v_rider <> o.rider_id THEN
        RAISE EXCEPTION 'an order edit keeps or drops the rider';
    END IF;
    IF v_state = 6 AND v_rider = 0 THEN
        RAISE EXCEPTION 'an order without a rider cannot be completed';
    END IF;

    -- Today's table and the archive share their columns: one statement for
    -- both, on the table that holds the order (one of two fixed names).
    EXECUTE format($upd$UPDATE %I SET
        company_id = $1[2]::integer, customer_id = $1[5]::integer, rider_id = $2,
        rider_no = CASE WHEN $2 = 0 THEN 0 ELSE rider_no END,
        rider_company_id = CASE WHEN $2 = 0 THEN 0 ELSE rider_company_id END,
        customer_phone = $1[8], customer_name = $1[9],
        start_customer_id = $1[10]::integer, start_name = $1[11], start_dept = $1[12], start_person = $1[13],
        start_place = $1[14], start_guide = $1[15], start_phone2 = $1[16], start_phone = $1[17],
        start_x = $1[18]::integer, start_y = $1[19]::integer,
        dest_customer_id = $1[20]::integer, dest_name = $1[21], dest_dept = $1[22], dest_person = $1[23],
        dest_place = $1[24], dest_guide = $1[25], dest_phone2 = $1[26], dest_phone = $1[27],
        dest_x = $1[28]::integer, dest_y = $1[29]::integer, customer_memo = $1[30],
        state = $3, dt_reserve = corv_order_time($1[33]),
        reserve_release_min = $1[34]::integer, reserve_to_wait = $1[35]::integer, remark = $1[36],
        pay_kind = $1[37]::integer, credit_kind = $1[38]::integer, car_kind = $1[39]::integer,
        truck_ton = $1[40]::integer, trip_kind = $1[41]::integer, surcharge_kind = $1[42]::integer,
        fetch_back = $1[43]::integer <> 0, share_kind = $1[44]::integer, via_route = $1[45],
        express = $1[46]::integer, other_region = $1[47]::integer <> 0, no_commission = $1[48]::integer <> 0,
        basic_fare = $1[49]::integer, add_fare = $1[50]::integer, discount = $1[51]::integer,
        consign_fare = $1[52]::integer, total_fare = $1[53]::integer, customer_bill = $1[54]::integer <> 0,
        customer_charge = $1[55]::integer, charge_memo = $1[56], distance = $1[57]::integer,
        baecha_group_id = $1[58]::integer, start_no1 = $1[59]::integer, start_no2 = $1[60]::integer,
        dest_no1 = $1[61]::integer, dest_no2 = $1[62]::integer, transfer_kind = $1[66]::integer,
        consign_info = $1[67]::integer, baecha_distance = $1[77]::integer,
        start_dong_id = $1[80]::integer, dest_dong_id = $1[81]::integer,
        happy_call_phone = COALESCE($1[82], happy_call_phone), fare_type = $1[83]::integer,
        out_rider_name = $1[84], out_rider_phone = $1[85], out_car_no = $1[86],
        auto_release_distance = $1[87]::integer, auto_share = $1[88]::integer, fixed_car_kind = $1[89]::integer,
        partner_share = COALESCE($5::integer, partner_share),
        truck_body = $1[90]::integer, load_kind = $1[91]::integer, truck_weight = $1[92]::integer,
        truck_volume = $1[93]::integer, load_method = $1[94]::integer, unload_method = $1[95]::integer,
        load_day = $1[96]::integer, unload_day = $1[97]::integer, load_when = $1[98]::integer,
        unload_when = $1[99]::integer, load_time1 = $1[100]::integer, unload_time1 = $1[101]::integer,
        load_time2 = $1[102]::integer, unload_time2 = $1[103]::integer, load_time3 = $1[104]::integer,
        unload_time3 = $1[105]::integer, start_sido = $1[106], start_sigungu = $1[107], start_dong = $1[108],
        dest_sido = $1[109], dest_sigungu = $1[110], dest_dong = $1[111], commission = $1[112]::integer,
        commission_amount = $1[113]::integer, invoice_kind = $1[114]::integer,
        dt_complete = CASE WHEN $3 = 6 THEN COALESCE(dt_complete, localtimestamp(0)) ELSE dt_complete END
     WHERE order_id = $4$upd$, CASE WHEN v_archive THEN 'tborderold' ELSE 'tborder' END)
    USING v, v_rider, v_state, v_id, p_partner;

    -- The consignment details, when the caller sent them.
    IF v[68] IS NOT NULL AND v[67]::integer <> 0 THEN
        INSERT INTO tbOrderConsign (order_id, invoice_no, from_place, to_place, bus, car_no, memo, departs, arrives)
        VALUES (v_id, v[68], v[69], v[70], v[71], v[72], v[73], corv_order_time(v[74]), corv_order_time(v[75]))
        ON CONFLICT (order_id) DO UPDATE SET
            invoice_no = EXCLUDED.invoice_no, from_place = EXCLUDED.from_place, to_place = EXCLUDED.to_place,
            bus = EXCLUDED.bus, car_no = EXCLUDED.car_no, memo = EXCLUDED.memo,
            departs = EXCLUDED.departs, arrives = EXCLUDED.arrives;
    END IF;

    v_desc := CASE WHEN v_state = o.state THEN '수정'
                   ELSE CASE v_state WHEN 0 THEN '대기' WHEN 1 THEN '예약' WHEN 2 THEN '접수' WHEN 6 THEN '완료'
                                     WHEN 7 THEN '취소' WHEN 8 THEN '문의' ELSE '수정' END END;
    IF v_state = 7 AND COALESCE(v[79], '') <> '' THEN
        v_desc := v_desc || ': ' || v[79];
    END IF;
    IF p_penalty THEN
        v_desc := v_desc || ' (기사 책임)';
    END IF;
    INSERT INTO tbOrderLog (order_id, state, rider_id, operator_id, operator_name, description)
    VALUES (v_id, v_state, CASE WHEN p_penalty THEN o.rider_id ELSE v_rider END, v_session.user_id,
            COALESCE((SELECT name FROM operators WHERE user_id = v_session.user_id), ''), left(v_desc, 511));
    RETURN v_id;
END $$;
