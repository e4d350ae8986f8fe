-- A new order from the order window (접수; ca_SOrderNew208 for 대기, 문의 and
-- the save before a card payment). One row (id or refusal, 0, deposit,
-- base deposit, state). Refusals, nothing saved:
--   -10000 no valid customer (one of the head office's) or rider (of the head
--   office); -300 an order shared with other companies
--   while the company's call money is below 30,000; -100 card at origin or
--   destination with a rider whose terminal is not Android; -200 the rider's
--   deposit below the base deposit (columns 3 and 4); -150 the department's
--   spending limit would be passed and this session was not told so by
--   ca_CheckLimitCost (columns 3 used, 4 limit).
-- Its 112 arguments arrive as one array text (a function takes at most
-- 100 arguments); integers are read from their texts.
-- The order, its change-log row and its send-log row commit together; the
-- department row is locked so that two saves cannot both pass its limit.
CREATE OR REPLACE FUNCTION ca_SOrderNew209(p_args text)
RETURNS TABLE (result integer, col2 integer, deposit integer, base_deposit integer, state integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v text[];
    v_company companies%ROWTYPE;
    v_rider riders%ROWTYPE;
    v_dept integer;
    v_limit integer;
    v_used integer;
    v_id integer;
    v_state integer;
BEGIN
    v := array_replace(p_args::text[], NULL, '');
    IF cardinality(v) <> 112 THEN
        RAISE EXCEPTION 'ca_SOrderNew209 takes 112 arguments, got %', cardinality(v);
    END IF;
    -- The registering operator (74) is the logged-in one, the company (2) one
    -- of its head office.
    PERFORM corv_check_operator(v[74]::integer);
    v_state := CASE WHEN v[31]::integer IN (0, 1, 2, 8) THEN v[31]::integer ELSE 2 END;
    -- A company that does not exist is the usual refusal (nothing of another
    -- office shows in it); an existing one must be of the session's head office.
    SELECT * INTO v_company FROM companies WHERE company_id = v[2]::integer;
    IF NOT FOUND THEN
        RETURN QUERY SELECT -10000, 0, 0, 0, 0;
        RETURN;
    END IF;
    PERFORM corv_check_own_company(v[2]::integer);
    -- The customer and a rider named at once are of the head office: another
    -- office's are unknown here (their limits and deposits are theirs).
    IF v[5]::integer <= 0 OR NOT corv_own_customer(v[5]::integer) THEN
        RETURN QUERY SELECT -10000, 0, 0, 0, 0;
        RETURN;
    END IF;
    IF v[44]::integer IN (1, 2, 5)
       AND COALESCE((SELECT sum(amount) FROM tbCallMoney WHERE company_id = v[2]::integer), 0) < 30000 THEN
        RETURN QUERY SELECT -300, 0, 0, 0, 0;
        RETURN;
    END IF;
    IF v[6]::integer > 0 THEN
        SELECT * INTO v_rider FROM riders WHERE rider_id = v[6]::integer;
        IF NOT FOUND OR NOT corv_rider_may_carry(v[2]::integer, 0, 0, v_rider.company_id) THEN
            RETURN QUERY SELECT -10000, 0, 0, 0, 0;
            RETURN;
        END IF;
        IF v[37]::integer IN (8, 9) AND NOT v_rider.android THEN
            RETURN QUERY SELECT -100, 0, 0, 0, 0;
            RETURN;
        END IF;
        IF corv_rider_deposit_short(v_rider.balance, v_rider.base_charge) THEN
            RETURN QUERY SELECT -200, 0, v_rider.balance, v_rider.base_charge, 0;
            RETURN;
        END IF;
    END IF;

    SELECT d.dept_id, d.limit_amount INTO v_dept, v_limit
      FROM customers c JOIN biz_departments d ON d.dept_id = c.dept_id
     WHERE c.customer_id = v[5]::integer;
    IF v_dept IS NOT NULL AND v_limit > 0 THEN
        PERFORM 1 FROM biz_departments WHERE dept_id = v_dept FOR UPDATE;
        v_used := corv_dept_limit_used(v_dept, 0);
        IF v_used + v[55]::integer > v_limit
           AND current_setting('corvantis.limit_warned', true) IS DISTINCT FROM v[5]::integer::text THEN
            RETURN QUERY SELECT -150, 0, v_used, v_limit, 0;
            RETURN;
        END IF;
    END IF;
    PERFORM set_config('corvantis.limit_warned', '', false);

    INSERT INTO tbOrder (
        company_id, customer_id, rider_id, receiver, customer_phone, customer_name,
        start_customer_id, start_name, start_dept, start_person, start_place, start_guide, start_phone2, start_phone,
        start_x, start_y,
        dest_customer_id, dest_name, dest_dept, dest_person, dest_place, dest_guide, dest_phone2, dest_phone,
        dest_x, dest_y, customer_memo, state, dt_register, dt_reserve, reserve_release_min, reserve_to_wait,
        remark, pay_kind, credit_kind, car_kind, truck_ton, trip_kind, surcharge_kind, fetch_back, share_kind,
        via_route, express, other_region, no_commission,
        basic_fare, add_fare, discount, consign_fare, total_fare, customer_bill, customer_charge, charge_memo,
        distance, baecha_group_id, start_no1, start_no2, dest_no1, dest_no2, company_link, transfer_kind,
        consign_info, register_operator_id, baecha_distance, start_dong_id, dest_dong_id, happy_call_phone,
        fare_type, out_rider_name, out_rider_phone, out_car_no, auto_release_distance, auto_share,
        fixed_car_kind, head_office, truck_body, load_kind, truck_weight, truck_volume, load_method,
        unload_method, load_day, unload_day, load_when, unload_when, load_time1, unload_time1, load_time2,
        unload_time2, load_time3, unload_time3, start_sido, start_sigungu, start_dong, dest_sido,
        dest_sigungu, dest_dong, commission, commission_amount, invoice_kind, use_count,
        rider_no, rider_company_id, dt_receive)
    VALUES (
        v[2]::integer, v[5]::integer, GREATEST(v[6]::integer, 0), v[7], v[8], v[9],
        v[10]::integer, v[11], v[12], v[13], v[14], v[15], v[16], v[17], v[18]::integer, v[19]::integer,
        v[20]::integer, v[21], v[22], v[23], v[24], v[25], v[26], v[27], v[28]::integer, v[29]::integer,
        v[30], v_state, COALESCE(corv_order_time(v[32]), localtimestamp(0)), corv_order_time(v[33]), v[34]::integer, v[35]::integer,
        v[36], v[37]::integer, v[38]::integer, v[39]::integer, v[40]::integer, v[41]::integer, v[42]::integer, v[43]::integer <> 0, v[44]::integer,
        v[45], v[46]::integer, v[47]::integer <> 0, v[48]::integer <> 0,
        v[49]::integer, v[50]::integer, v[51]::integer, v[52]::integer, v[53]::integer, v[54]::integer <> 0, v[55]::integer, v[56],
        v[57]::integer, v[58]::integer, v[59]::integer, v[60]::integer, v[61]::integer, v[62]::integer, v[63]::integer, v[64]::integer,
        v[65]::integer, v[74]::integer, v[75]::integer, v[76]::integer, v[77]::integer, v[78],
        v[79]::integer, v[80], v[81], v[82], v[83]::integer, v[84]::integer,
        v[85]::integer, v[86]::integer, v[87]::integer, v[88]::integer, v[89]::integer, v[90]::integer, v[91]::integer,
        v[92]::integer, v[93]::integer, v[94]::integer, v[95]::integer, v[96]::integer, v[97]::integer, v[98]::integer, v[99]::integer,
        v[100]::integer, v[101]::integer, v[102]::integer, v[103], v[104], v[105], v[106],
        v[107], v[108], v[109]::integer, v[110]::integer, v[111]::integer, v[112]::integer,
        COALESCE(v_rider.rider_no, 0), COALESCE(v_rider.company_id, 0), localtimestamp(0))
    RETURNING order_id INTO v_id;

    IF v[65]::integer <> 0 THEN
        INSERT INTO tbOrderConsign (order_id, invoice_no, from_place, to_place, bus, car_no, memo, departs, arrives)
        VALUES (v_id, v[66], v[67], v[68], v[69], v[70], v[71], corv_order_time(v[72]), corv_order_time(v[73]));
    END IF;
    INSERT INTO tbOrderLog (order_id, state, rider_id, operator_id, operator_name, description)
    VALUES (v_id, v_state, GREATEST(v[6]::integer, 0), v[74]::integer, v[7], '신규');
    -- The send-log rows come from the order table's trigger.
    RETURN QUERY SELECT v_id, 0, 0, 0, v_state;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SOrderNew209(text) TO corvantis;
