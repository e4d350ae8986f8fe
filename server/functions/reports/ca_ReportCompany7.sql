-- The settlement of each company of the session's head office (p_chosen 0)
-- or of one of them for the days p_from to p_to (yyyymmdd, both included).
-- Over the companies' live and archived orders: completed (state 6) cash
-- (payment kinds 0 and 1) and credit (every other kind) calls and sales
-- (total fares), the riders' fees (commissions) of the completed orders,
-- the cancelled (state 7) calls, the fees of shared orders (share kind not 0)
-- that a partner company's rider carried (placed) and of partners' shared
-- orders that the company's riders carried (received); then the company's
-- bank, account and centre fee rates per call.
CREATE OR REPLACE FUNCTION ca_ReportCompany7(p_chosen integer, p_company integer, p_from integer, p_to integer)
RETURNS TABLE (company_id integer, cash_calls integer, credit_calls integer, rider_fee integer,
               cancelled_calls integer, shared_placed_fee integer, shared_received_fee integer,
               bank varchar(39), account varchar(39), cash_sales integer, credit_sales integer,
               total_sales integer, cash_rate integer, credit_rate integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET jit = off SET work_mem = '16MB' AS $$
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
    -- The archive's day totals and the live orders not archived, summed by
    -- company in one pass each: no grouping of the live orders by day first.
    RETURN QUERY
    WITH own AS (
        SELECT o.company_id AS id,
               sum(o.calls) FILTER (WHERE o.state = 6 AND o.pay_kind IN (0, 1)) AS cash_calls,
               sum(o.calls) FILTER (WHERE o.state = 6 AND o.pay_kind NOT IN (0, 1)) AS credit_calls,
               sum(o.commission_amount) FILTER (WHERE o.state = 6) AS rider_fee,
               sum(o.calls) FILTER (WHERE o.state = 7) AS cancelled,
               sum(o.commission_amount) FILTER (WHERE o.state = 6 AND o.share_kind <> 0
                                                  AND o.rider_company_id NOT IN (0, o.company_id)) AS placed,
               sum(o.total_fare) FILTER (WHERE o.state = 6 AND o.pay_kind IN (0, 1)) AS cash_sales,
               sum(o.total_fare) FILTER (WHERE o.state = 6 AND o.pay_kind NOT IN (0, 1)) AS credit_sales
          FROM (SELECT a.company_id, a.rider_company_id, a.state, a.pay_kind, a.share_kind, a.calls, a.total_fare,
                       a.commission_amount
                  FROM order_day_totals a
                 WHERE a.company_id = ANY (v_companies) AND a.day >= v_from::date AND a.day < v_to::date
                   AND a.calls <> 0
                UNION ALL
                SELECT t.company_id, t.rider_company_id, t.state, t.pay_kind, t.share_kind, 1::bigint,
                       t.total_fare::bigint, t.commission_amount::bigint
                  FROM tbOrder t
                 WHERE t.company_id = ANY (v_companies) AND t.dt_register >= v_from AND t.dt_register < v_to
                   AND NOT EXISTS (SELECT 1 FROM tbOrderOld x WHERE x.order_id = t.order_id OFFSET 0)) o
         WHERE p_chosen = 0 OR o.company_id = p_chosen
         GROUP BY o.company_id),
    received AS (
        SELECT k.rider_company_id AS id, sum(k.commission_amount) AS fee
          FROM (SELECT a.company_id, a.rider_company_id, a.commission_amount
                  FROM order_day_totals a
                 WHERE a.rider_company_id = ANY (v_companies) AND a.rider_company_id <> 0
                   AND a.day >= v_from::date AND a.day < v_to::date AND a.calls <> 0
                   AND a.state = 6 AND a.share_kind <> 0
                UNION ALL
                SELECT t.company_id, t.rider_company_id, t.commission_amount::bigint
                  FROM tbOrder t
                 WHERE t.rider_company_id = ANY (v_companies) AND t.rider_company_id <> 0
                   AND t.dt_register >= v_from AND t.dt_register < v_to AND t.state = 6 AND t.share_kind <> 0
                   AND NOT EXISTS (SELECT 1 FROM tbOrderOld x WHERE x.order_id = t.order_id OFFSET 0)) k
         WHERE k.company_id <> k.rider_company_id AND (p_chosen = 0 OR k.rider_company_id = p_chosen)
         GROUP BY k.rider_company_id)
    SELECT c.company_id, corv_int32(own.cash_calls), corv_int32(own.credit_calls), corv_int32(own.rider_fee),
           corv_int32(own.cancelled), corv_int32(own.placed), corv_int32(received.fee),
           c.bank_name, c.account_no, corv_int32(own.cash_sales), corv_int32(own.credit_sales),
           corv_int32(COALESCE(own.cash_sales, 0) + COALESCE(own.credit_sales, 0)),
           COALESCE(f.quick_cash_fee, 0), COALESCE(f.quick_credit_fee, 0)
      FROM companies c
      LEFT JOIN own ON own.id = c.company_id
      LEFT JOIN received ON received.id = c.company_id
      LEFT JOIN center_fees f ON f.company_id = c.company_id
     WHERE c.parent_code = r.parent_code AND NOT c.deleted AND (p_chosen = 0 OR c.company_id = p_chosen)
     ORDER BY c.company_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportCompany7(integer, integer, integer, integer) TO corvantis;
