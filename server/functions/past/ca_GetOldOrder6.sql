-- The past-order search: the orders registered from p_start to p_end (texts
-- "yyyy-mm-dd hh:mi", the end minute included) that the operator's company
-- p_company may see, filtered by
--   keyword kind p_kind with text p_text or number p_number (-1: no number):
--     0 any of customer name, contact, phone, remark, operator, rider name,
--       order or rider number; 1 customer name; 2 contact; 3 customer phone
--       (digits, exact); 4 rider number; 5 rider name; 6 remark; 7 operator;
--       8 order number. An empty text does not filter.
--   start and destination area texts (contained, wildcards literal);
--   vehicle flags (오토 다마 라보 밴 지하철 트럭; subway kinds 6-10 count as 지하철),
--   payment flags (선불 착불 신용 이체 수금 카드; 6 기사송금 counts as 이체,
--     8, 9 and 11 as 카드, other kinds pass only when every flag is set),
--   state flags (접수 종료 예약 배차 취소 진행 대기 픽업, then 문의 last;
--     재접 counts as 접수),
--   sharing p_share: 0 every order that involves the own companies (owner,
--     rider's company or the company it was handed to), 1 own orders shared,
--     2 other companies' orders that involve the own ones, 3 own orders,
--     4 handed-over orders (share kinds 3 and 4);
--   p_filter_company: the owner company, 0 every one.
-- A range longer than 92 days (the client allows 91) or a date that does not
-- read gives no rows, and so does a text longer than any field it is
-- looked for in. Orders of other companies go out masked, and the keyword
-- is looked for only in what goes out: never in another company's
-- customer, and in its remark only where the share shows it.
CREATE OR REPLACE FUNCTION ca_GetOldOrder6(
    p_start text, p_end text, p_company integer, p_kind integer, p_text text, p_number integer,
    p_start_area text, p_dest_area text,
    p_car0 integer, p_car1 integer, p_car2 integer, p_car3 integer, p_car4 integer, p_car5 integer,
    p_pay0 integer, p_pay1 integer, p_pay2 integer, p_pay3 integer, p_pay4 integer, p_pay5 integer,
    p_st_received integer, p_st_done integer, p_st_reserved integer, p_st_dispatched integer,
    p_st_cancelled integer, p_st_running integer, p_st_waiting integer, p_st_pickup integer,
    p_share integer, p_filter_company integer, p_st_inquiry integer)
RETURNS SETOF past_order_row
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    v_own     integer[] := corv_order_own_companies(p_company);
    v_from    timestamp;
    v_to      timestamp;
    v_text    text := btrim(COALESCE(p_text, ''));
    v_like    text;
    v_digits  text;
    v_start   text := btrim(COALESCE(p_start_area, ''));
    v_dest    text := btrim(COALESCE(p_dest_area, ''));
    v_cars    integer[] := ARRAY[p_car0, p_car1, p_car2, p_car3, p_car4, p_car5];
    v_pays    integer[] := ARRAY[p_pay0, p_pay1, p_pay2, p_pay3, p_pay4, p_pay5];
    -- by state code 0..9: 대기 예약 접수 배차 진행 픽업 완료 취소 문의 재접
    v_states  integer[] := ARRAY[p_st_waiting, p_st_reserved, p_st_received, p_st_dispatched, p_st_running,
                                 p_st_pickup, p_st_done, p_st_cancelled, p_st_inquiry, p_st_received];
    v_all_pay boolean;
    v_number  integer := COALESCE(p_number, -1);
BEGIN
    BEGIN
        v_from := date_trunc('minute', p_start::timestamp);
        v_to := date_trunc('minute', p_end::timestamp) + interval '1 minute';
    EXCEPTION WHEN others THEN
        RETURN;
    END;
    IF v_to - v_from > interval '92 days' OR length(v_text) > 2047
       OR length(v_start) > 511 OR length(v_dest) > 511 THEN
        RETURN;
    END IF;
    v_like := corv_like_contains(v_text);
    v_digits := regexp_replace(v_text, '[^0-9]', '', 'g');
    v_all_pay := 0 <> ALL (v_pays);

    RETURN QUERY
    SELECT r.*
      FROM past_orders o CROSS JOIN LATERAL corv_past_order_row(o, o.company_id = ANY (v_own)) r
     WHERE o.dt_register >= v_from AND o.dt_register < v_to
       -- keyword
       AND (v_text = ''
            OR (p_kind = 1 AND r.customer_name LIKE v_like)
            OR (p_kind = 2 AND r.customer_person LIKE v_like)
            OR (p_kind = 3 AND corv_phone_digits(r.customer_phone) = v_digits)
            OR (p_kind = 4 AND o.rider_no = v_number)
            OR (p_kind = 5 AND (o.out_rider_name LIKE v_like
                                OR o.rider_id IN (SELECT x.rider_id FROM riders x WHERE x.name LIKE v_like)))
            OR (p_kind = 6 AND r.remark LIKE v_like)
            OR (p_kind = 7 AND o.receiver LIKE v_like)
            OR (p_kind = 8 AND o.order_id = v_number)
            OR (p_kind NOT BETWEEN 1 AND 8
                AND (r.customer_name LIKE v_like OR r.customer_person LIKE v_like OR r.remark LIKE v_like
                     OR o.receiver LIKE v_like OR o.out_rider_name LIKE v_like
                     OR (v_digits <> '' AND corv_phone_digits(r.customer_phone) = v_digits)
                     OR o.order_id = v_number OR o.rider_no = v_number)))
       AND (v_start = '' OR o.start_place LIKE corv_like_contains(v_start))
       AND (v_dest = '' OR o.dest_place LIKE corv_like_contains(v_dest))
       AND COALESCE(v_cars[CASE WHEN o.car_kind BETWEEN 6 AND 10 THEN 5 ELSE o.car_kind + 1 END], 0) <> 0
       AND COALESCE(v_pays[CASE o.pay_kind WHEN 6 THEN 4 WHEN 8 THEN 6 WHEN 9 THEN 6 WHEN 11 THEN 6
                                           ELSE o.pay_kind + 1 END],
                    CASE WHEN v_all_pay THEN 1 ELSE 0 END) <> 0
       AND COALESCE(v_states[o.state + 1], 0) <> 0
       AND (p_filter_company = 0 OR o.company_id = p_filter_company)
       AND CASE p_share
             WHEN 1 THEN o.company_id = ANY (v_own) AND o.share_kind <> 0
             WHEN 2 THEN NOT (o.company_id = ANY (v_own))
                         AND (o.rider_company_id = ANY (v_own) OR o.pass_company_id = ANY (v_own))
             WHEN 3 THEN o.company_id = ANY (v_own)
             WHEN 4 THEN o.share_kind IN (3, 4)
                         AND (o.company_id = ANY (v_own) OR o.pass_company_id = ANY (v_own))
             ELSE o.company_id = ANY (v_own) OR o.rider_company_id = ANY (v_own)
                  OR o.pass_company_id = ANY (v_own)
           END
     ORDER BY o.order_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetOldOrder6(text, text, integer, integer, text, integer, text, text,
    integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer)
    TO corvantis;
