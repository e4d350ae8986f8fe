-- A day given as yyyymmdd, at 00:00.
CREATE OR REPLACE FUNCTION corv_yyyymmdd_day(p_day integer) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
    SELECT make_date(p_day / 10000, (p_day / 100) % 100, p_day % 100)::timestamp
$$;

-- The orders of any company that riders of a head office's companies carried
-- in [p_from, p_to), live and archived, each once (an archived copy wins):
-- what the settlements count as orders received from partner companies.
CREATE OR REPLACE FUNCTION corv_carried_orders(p_parent integer, p_from timestamp, p_to timestamp)
RETURNS TABLE (order_id integer, company_id integer, rider_company_id integer, state smallint,
               pay_kind smallint, share_kind smallint, dt_register timestamp, total_fare integer,
               commission_amount integer)
LANGUAGE sql STABLE AS $$
    SELECT a.order_id, a.company_id, a.rider_company_id, a.state, a.pay_kind, a.share_kind, a.dt_register,
           a.total_fare, a.commission_amount
      FROM tbOrderOld a
     WHERE a.rider_company_id IN (SELECT c.company_id FROM companies c WHERE c.parent_code = p_parent)
       AND a.rider_company_id <> 0
       AND a.dt_register >= p_from AND a.dt_register < p_to
    UNION ALL
    SELECT t.order_id, t.company_id, t.rider_company_id, t.state, t.pay_kind, t.share_kind, t.dt_register,
           t.total_fare, t.commission_amount
      FROM tbOrder t
     WHERE t.rider_company_id IN (SELECT c.company_id FROM companies c WHERE c.parent_code = p_parent)
       AND t.rider_company_id <> 0
       AND t.dt_register >= p_from AND t.dt_register < p_to
       AND NOT EXISTS (SELECT 1 FROM tbOrderOld o WHERE o.order_id = t.order_id)
$$;
