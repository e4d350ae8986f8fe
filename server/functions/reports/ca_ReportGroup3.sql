-- One company's shared orders with partner companies day by day for the days
-- p_from to p_to (yyyymmdd, both included); only days with one. Handed over:
-- the company's completed shared orders (share kind not 0) that a rider of
-- another company carried; received: other companies' completed shared
-- orders that the company's riders carried. Each by cash (payment kinds 0
-- and 1) and credit (every other kind): the calls and the riders' fees
-- (commissions). The whole head office (0) is refused.
CREATE OR REPLACE FUNCTION ca_ReportGroup3(p_chosen integer, p_from integer, p_to integer)
RETURNS TABLE (day integer, out_cash_calls integer, out_cash_fee integer, out_credit_calls integer,
               out_credit_fee integer, in_cash_calls integer, in_cash_fee integer, in_credit_calls integer,
               in_credit_fee integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_from timestamp := corv_yyyymmdd_day(p_from);
    v_to timestamp := corv_yyyymmdd_day(p_to) + interval '1 day';
    v_companies integer[] := corv_settlement_companies(r.parent_code, COALESCE(p_chosen, 0));
BEGIN
    IF COALESCE(p_chosen, 0) = 0 THEN
        PERFORM corv_session_refuse('전체회사 조회는 불가합니다.');
    END IF;
    PERFORM corv_check_own_company(p_chosen);
    RETURN QUERY
    WITH o AS (
        SELECT x.day, x.pay_kind IN (0, 1) AS cash, true AS handed, x.commission_amount AS fee, x.calls AS n
          FROM corv_settlement_totals(v_companies, v_from, v_to) x
         WHERE x.company_id = p_chosen AND x.state = 6 AND x.share_kind <> 0
           AND x.rider_company_id NOT IN (0, x.company_id)
        UNION ALL
        SELECT k.day, k.pay_kind IN (0, 1), false, k.commission_amount, k.calls
          FROM corv_carried_totals(v_companies, v_from, v_to) k
         WHERE k.rider_company_id = p_chosen AND k.company_id <> p_chosen AND k.state = 6 AND k.share_kind <> 0),
    d AS (
        SELECT (extract(year FROM o.day) * 10000 + extract(month FROM o.day) * 100
                + extract(day FROM o.day))::integer AS d, o.cash, o.handed, o.fee, o.n
          FROM o)
    SELECT d.d,
           corv_int32(sum(n) FILTER (WHERE handed AND cash)), corv_int32(sum(fee) FILTER (WHERE handed AND cash)),
           corv_int32(sum(n) FILTER (WHERE handed AND NOT cash)),
           corv_int32(sum(fee) FILTER (WHERE handed AND NOT cash)),
           corv_int32(sum(n) FILTER (WHERE NOT handed AND cash)),
           corv_int32(sum(fee) FILTER (WHERE NOT handed AND cash)),
           corv_int32(sum(n) FILTER (WHERE NOT handed AND NOT cash)),
           corv_int32(sum(fee) FILTER (WHERE NOT handed AND NOT cash))
      FROM d
     GROUP BY d.d
     ORDER BY d.d;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportGroup3(integer, integer, integer) TO corvantis;
