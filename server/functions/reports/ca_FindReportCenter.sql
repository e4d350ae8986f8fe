-- The call centre's work for the companies of the session's head office
-- (p_chosen 0) or for one of them, days p_from to p_to (yyyymmdd, both
-- included), over their live and archived orders: completed (state 6) cash
-- (payment kinds 0 and 1) and credit (every other kind) orders with their
-- total fares, the cancelled (state 7) orders, and each company's centre
-- fee rates per order. ca_FindReportCenter gives one row per company;
-- ca_FindReportCenterDay one per day and company that has an order, by day.
CREATE OR REPLACE FUNCTION ca_FindReportCenter(p_company integer, p_chosen integer, p_from integer, p_to integer)
RETURNS TABLE (company_id integer, cash_count integer, cash_amount integer, credit_count integer,
               credit_amount integer, cash_rate integer, cancelled integer, credit_rate integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_from timestamp := corv_yyyymmdd_day(p_from);
    v_to timestamp := corv_yyyymmdd_day(p_to) + interval '1 day';
    v_companies integer[] := corv_settlement_companies(r.parent_code, COALESCE(p_chosen, 0));
BEGIN
    IF p_chosen <> 0 THEN
        PERFORM corv_check_own_company(p_chosen);
    END IF;
    RETURN QUERY
    WITH o AS (
        SELECT x.company_id AS id,
               sum(x.calls) FILTER (WHERE x.state = 6 AND x.pay_kind IN (0, 1)) AS cash_count,
               sum(x.total_fare) FILTER (WHERE x.state = 6 AND x.pay_kind IN (0, 1)) AS cash_amount,
               sum(x.calls) FILTER (WHERE x.state = 6 AND x.pay_kind NOT IN (0, 1)) AS credit_count,
               sum(x.total_fare) FILTER (WHERE x.state = 6 AND x.pay_kind NOT IN (0, 1)) AS credit_amount,
               sum(x.calls) FILTER (WHERE x.state = 7) AS cancelled
          FROM corv_settlement_totals(v_companies, v_from, v_to) x
         WHERE p_chosen = 0 OR x.company_id = p_chosen
         GROUP BY x.company_id)
    SELECT c.company_id, corv_int32(o.cash_count), corv_int32(o.cash_amount), corv_int32(o.credit_count),
           corv_int32(o.credit_amount), COALESCE(f.quick_cash_fee, 0), corv_int32(o.cancelled),
           COALESCE(f.quick_credit_fee, 0)
      FROM companies c
      LEFT JOIN o ON o.id = c.company_id
      LEFT JOIN center_fees f ON f.company_id = c.company_id
     WHERE c.parent_code = r.parent_code AND NOT c.deleted AND (p_chosen = 0 OR c.company_id = p_chosen)
     ORDER BY c.company_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_FindReportCenter(integer, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_FindReportCenterDay(p_company integer, p_chosen integer, p_from integer, p_to integer)
RETURNS TABLE (day integer, company_id integer, cash_count integer, cash_amount integer, credit_count integer,
               credit_amount integer, cash_rate integer, cancelled integer, credit_rate integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_from timestamp := corv_yyyymmdd_day(p_from);
    v_to timestamp := corv_yyyymmdd_day(p_to) + interval '1 day';
    v_companies integer[] := corv_settlement_companies(r.parent_code, COALESCE(p_chosen, 0));
BEGIN
    IF p_chosen <> 0 THEN
        PERFORM corv_check_own_company(p_chosen);
    END IF;
    RETURN QUERY
    WITH o AS (
        SELECT (extract(year FROM x.day) * 10000 + extract(month FROM x.day) * 100
                + extract(day FROM x.day))::integer AS d, x.company_id AS id,
               sum(x.calls) FILTER (WHERE x.state = 6 AND x.pay_kind IN (0, 1)) AS cash_count,
               sum(x.total_fare) FILTER (WHERE x.state = 6 AND x.pay_kind IN (0, 1)) AS cash_amount,
               sum(x.calls) FILTER (WHERE x.state = 6 AND x.pay_kind NOT IN (0, 1)) AS credit_count,
               sum(x.total_fare) FILTER (WHERE x.state = 6 AND x.pay_kind NOT IN (0, 1)) AS credit_amount,
               sum(x.calls) FILTER (WHERE x.state = 7) AS cancelled
          FROM corv_settlement_totals(v_companies, v_from, v_to) x
         WHERE (p_chosen = 0 OR x.company_id = p_chosen) AND x.state IN (6, 7)
         GROUP BY 1, 2)
    SELECT o.d, o.id, corv_int32(o.cash_count), corv_int32(o.cash_amount), corv_int32(o.credit_count),
           corv_int32(o.credit_amount), COALESCE(f.quick_cash_fee, 0), corv_int32(o.cancelled),
           COALESCE(f.quick_credit_fee, 0)
      FROM o
      JOIN companies c ON c.company_id = o.id AND NOT c.deleted
      LEFT JOIN center_fees f ON f.company_id = o.id
     ORDER BY o.d, o.id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_FindReportCenterDay(integer, integer, integer, integer) TO corvantis;
