-- A day given as yyyymmdd, at 00:00.
CREATE OR REPLACE FUNCTION corv_yyyymmdd_day(p_day integer) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
    SELECT make_date(p_day / 10000, (p_day / 100) % 100, p_day % 100)::timestamp
$$;

-- The figures the settlements sum of the orders of the companies p_companies
-- registered on the days [p_from, p_to), live and archived, each order once
-- (an archived copy wins): calls, total fares and commissions by company,
-- rider's company, day, state, payment kind and share kind. The archive's
-- part comes from its day totals; the live orders are summed here.
CREATE OR REPLACE FUNCTION corv_settlement_totals(p_companies integer[], p_from timestamp, p_to timestamp)
RETURNS TABLE (company_id integer, rider_company_id integer, state smallint, pay_kind smallint,
               share_kind smallint, day date, calls bigint, total_fare bigint, commission_amount bigint)
LANGUAGE sql STABLE AS $$
    SELECT a.company_id, a.rider_company_id, a.state, a.pay_kind, a.share_kind, a.day, a.calls, a.total_fare,
           a.commission_amount
      FROM order_day_totals a
     WHERE a.company_id = ANY (p_companies) AND a.day >= p_from::date AND a.day < p_to::date AND a.calls <> 0
    UNION ALL
    SELECT t.company_id, t.rider_company_id, t.state, t.pay_kind, t.share_kind, t.dt_register::date, count(*),
           sum(t.total_fare), sum(t.commission_amount)
      FROM tbOrder t
     WHERE t.company_id = ANY (p_companies) AND t.dt_register >= p_from AND t.dt_register < p_to
       AND NOT EXISTS (SELECT 1 FROM tbOrderOld o WHERE o.order_id = t.order_id OFFSET 0)
     GROUP BY 1, 2, 3, 4, 5, 6
$$;

-- The same for the orders of any company that riders of the companies
-- p_companies carried: what the settlements count as orders received from
-- partner companies.
CREATE OR REPLACE FUNCTION corv_carried_totals(p_companies integer[], p_from timestamp, p_to timestamp)
RETURNS TABLE (company_id integer, rider_company_id integer, state smallint, pay_kind smallint,
               share_kind smallint, day date, calls bigint, total_fare bigint, commission_amount bigint)
LANGUAGE sql STABLE AS $$
    SELECT a.company_id, a.rider_company_id, a.state, a.pay_kind, a.share_kind, a.day, a.calls, a.total_fare,
           a.commission_amount
      FROM order_day_totals a
     WHERE a.rider_company_id = ANY (p_companies) AND a.rider_company_id <> 0
       AND a.day >= p_from::date AND a.day < p_to::date AND a.calls <> 0
    UNION ALL
    SELECT t.company_id, t.rider_company_id, t.state, t.pay_kind, t.share_kind, t.dt_register::date, count(*),
           sum(t.total_fare), sum(t.commission_amount)
      FROM tbOrder t
     WHERE t.rider_company_id = ANY (p_companies) AND t.rider_company_id <> 0
       AND t.dt_register >= p_from AND t.dt_register < p_to
       AND NOT EXISTS (SELECT 1 FROM tbOrderOld o WHERE o.order_id = t.order_id OFFSET 0)
     GROUP BY 1, 2, 3, 4, 5, 6
$$;

-- The companies a settlement covers: every one of the head office (p_chosen
-- 0) or the one chosen.
CREATE OR REPLACE FUNCTION corv_settlement_companies(p_parent integer, p_chosen integer) RETURNS integer[]
LANGUAGE sql STABLE AS $$
    SELECT ARRAY(SELECT c.company_id FROM companies c
                  WHERE c.parent_code = p_parent AND (p_chosen = 0 OR c.company_id = p_chosen)
                  ORDER BY c.company_id)
$$;
