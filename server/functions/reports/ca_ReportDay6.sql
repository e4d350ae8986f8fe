-- One company's settlement day by day for the days p_from to p_to
-- (yyyymmdd, both included); only days with a completed order. Four blocks
-- of seven figures over the company's completed live and archived orders
-- (cash calls, credit calls, calls, cash fees, credit fees, fees, sales):
-- every order; the shared ones (share kind not 0), which are also counted
-- in the last two blocks; those riders of other companies carried, and the
-- rest, the company's own (its own riders, or no rider of another company),
-- so that these two blocks add up to the first. Cash is payment kinds 0 and
-- 1, credit every other kind; fees are the riders' commissions, sales the
-- total fares. The whole head office (0) is refused.
CREATE OR REPLACE FUNCTION ca_ReportDay6(p_chosen integer, p_company integer, p_from integer, p_to integer)
RETURNS TABLE (day integer,
               cash_calls integer, credit_calls integer, calls integer, cash_fee integer, credit_fee integer,
               fee integer, sales integer,
               sh_cash_calls integer, sh_credit_calls integer, sh_calls integer, sh_cash_fee integer,
               sh_credit_fee integer, sh_fee integer, sh_sales integer,
               own_cash_calls integer, own_credit_calls integer, own_calls integer, own_cash_fee integer,
               own_credit_fee integer, own_fee integer, own_sales integer,
               ot_cash_calls integer, ot_credit_calls integer, ot_calls integer, ot_cash_fee integer,
               ot_credit_fee integer, ot_fee integer, ot_sales integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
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
        SELECT (extract(year FROM x.day) * 10000 + extract(month FROM x.day) * 100
                + extract(day FROM x.day))::integer AS d,
               x.pay_kind IN (0, 1) AS cash, x.share_kind <> 0 AS shared,
               x.rider_company_id IN (0, x.company_id) AS own_rider,
               x.rider_company_id NOT IN (0, x.company_id) AS other_rider,
               x.commission_amount AS cm, x.total_fare AS tf, x.calls AS n
          FROM corv_settlement_totals(v_companies, v_from, v_to) x
         WHERE x.company_id = p_chosen AND x.state = 6)
    SELECT o.d,
           corv_int32(sum(o.n) FILTER (WHERE cash)), corv_int32(sum(o.n) FILTER (WHERE NOT cash)),
           corv_int32(sum(o.n)), corv_int32(sum(o.cm) FILTER (WHERE cash)),
           corv_int32(sum(o.cm) FILTER (WHERE NOT cash)), corv_int32(sum(o.cm)), corv_int32(sum(o.tf)),
           corv_int32(sum(o.n) FILTER (WHERE shared AND cash)), corv_int32(sum(o.n) FILTER (WHERE shared AND NOT cash)),
           corv_int32(sum(o.n) FILTER (WHERE shared)), corv_int32(sum(o.cm) FILTER (WHERE shared AND cash)),
           corv_int32(sum(o.cm) FILTER (WHERE shared AND NOT cash)), corv_int32(sum(o.cm) FILTER (WHERE shared)),
           corv_int32(sum(o.tf) FILTER (WHERE shared)),
           corv_int32(sum(o.n) FILTER (WHERE own_rider AND cash)),
           corv_int32(sum(o.n) FILTER (WHERE own_rider AND NOT cash)),
           corv_int32(sum(o.n) FILTER (WHERE own_rider)), corv_int32(sum(o.cm) FILTER (WHERE own_rider AND cash)),
           corv_int32(sum(o.cm) FILTER (WHERE own_rider AND NOT cash)), corv_int32(sum(o.cm) FILTER (WHERE own_rider)),
           corv_int32(sum(o.tf) FILTER (WHERE own_rider)),
           corv_int32(sum(o.n) FILTER (WHERE other_rider AND cash)),
           corv_int32(sum(o.n) FILTER (WHERE other_rider AND NOT cash)),
           corv_int32(sum(o.n) FILTER (WHERE other_rider)),
           corv_int32(sum(o.cm) FILTER (WHERE other_rider AND cash)),
           corv_int32(sum(o.cm) FILTER (WHERE other_rider AND NOT cash)),
           corv_int32(sum(o.cm) FILTER (WHERE other_rider)), corv_int32(sum(o.tf) FILTER (WHERE other_rider))
      FROM o
     GROUP BY o.d
     ORDER BY o.d;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportDay6(integer, integer, integer, integer) TO corvantis;
