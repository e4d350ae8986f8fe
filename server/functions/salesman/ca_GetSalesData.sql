-- One salesman's settlement for the days p_from to p_to (yyyymmdd, both
-- included): the completed live and archived orders of the salesman's
-- customers, each order once (an archived copy wins). Cash is payment kinds
-- 0 and 1, credit every other kind; amounts are the total fares,
-- commissions the riders' commissions. One row: cash calls, credit calls,
-- calls, cash amount, credit amount, amount, cash commission, credit
-- commission. An operator who holds neither the settlement right nor the
-- right to see amounts gets the calls only, the money figures 0. An unknown
-- salesman gives no row.
CREATE OR REPLACE FUNCTION ca_GetSalesData(p_salesman integer, p_from integer, p_to integer)
RETURNS TABLE (cash_calls integer, credit_calls integer, calls integer, cash_amount integer,
               credit_amount integer, amount integer, cash_commission integer, credit_commission integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_from timestamp := corv_yyyymmdd_day(p_from);
    v_to timestamp := corv_yyyymmdd_day(p_to) + interval '1 day';
    v_money boolean := corv_has_right('settlement') OR corv_has_right('show_amount');
BEGIN
    IF corv_salesman_own(p_salesman) IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH cu AS (
        SELECT c.customer_id
          FROM customers c JOIN companies co ON co.company_id = c.company_id
         WHERE c.salesman_id = p_salesman AND co.parent_code = r.parent_code),
    o AS (
        SELECT a.pay_kind IN (0, 1) AS cash, a.total_fare AS tf, a.commission_amount AS cm
          FROM cu JOIN tbOrderOld a ON a.customer_id = cu.customer_id
         WHERE a.dt_register >= v_from AND a.dt_register < v_to AND a.state = 6
        UNION ALL
        SELECT t.pay_kind IN (0, 1), t.total_fare, t.commission_amount
          FROM cu JOIN tbOrder t ON t.customer_id = cu.customer_id
         WHERE t.dt_register >= v_from AND t.dt_register < v_to AND t.state = 6
           AND NOT EXISTS (SELECT 1 FROM tbOrderOld x WHERE x.order_id = t.order_id))
    SELECT corv_int32(count(*) FILTER (WHERE o.cash)), corv_int32(count(*) FILTER (WHERE NOT o.cash)),
           corv_int32(count(*)),
           corv_int32(sum(o.tf) FILTER (WHERE o.cash AND v_money)),
           corv_int32(sum(o.tf) FILTER (WHERE NOT o.cash AND v_money)),
           corv_int32(sum(o.tf) FILTER (WHERE v_money)),
           corv_int32(sum(o.cm) FILTER (WHERE o.cash AND v_money)),
           corv_int32(sum(o.cm) FILTER (WHERE NOT o.cash AND v_money))
      FROM o;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSalesData(integer, integer, integer) TO corvantis;
