-- The completed orders of a customer of the session's head office on the
-- whole days p_from to p_to (yyyymmdd, both included), live and archived, by
-- order time. Columns: order time, start, destination, rider id, vehicle
-- kind, amount, consignment fee, remarks, payment kind. Only an operator
-- with the right 고객관리 reads them.
CREATE OR REPLACE FUNCTION ca_GetCustomerCoinFind(p_customer integer, p_from integer, p_to integer)
RETURNS TABLE (dt_order timestamp, start_place text, dest_place text, rider_id integer, car_kind integer,
               amount integer, consign_fare integer, remark text, pay_kind integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_company integer := corv_check_customer(p_customer);
    v_from timestamp;
    v_to timestamp;
BEGIN
    IF NOT corv_has_customer_admin() THEN
        PERFORM corv_session_refuse('the operator logged in has no right to manage customers');
    END IF;
    SELECT r.v_from, r.v_to INTO v_from, v_to FROM corv_day_range(p_from, p_to) r;
    IF v_company = 0 OR v_from IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH o AS (
        SELECT a.order_id, a.dt_register, a.start_place, a.dest_place, a.rider_id, a.car_kind, a.total_fare,
               a.consign_fare, a.remark, a.pay_kind
          FROM tbOrderOld a
         WHERE a.customer_id = p_customer AND a.state = 6 AND a.dt_register >= v_from AND a.dt_register < v_to
        UNION ALL
        SELECT t.order_id, t.dt_register, t.start_place, t.dest_place, t.rider_id, t.car_kind, t.total_fare,
               t.consign_fare, t.remark, t.pay_kind
          FROM tbOrder t
         WHERE t.customer_id = p_customer AND t.state = 6 AND t.dt_register >= v_from AND t.dt_register < v_to
           AND NOT EXISTS (SELECT 1 FROM tbOrderOld x WHERE x.order_id = t.order_id))
    SELECT o.dt_register::timestamp, left(o.start_place, 39)::text, left(o.dest_place, 39)::text, o.rider_id,
           o.car_kind::integer, o.total_fare, o.consign_fare, left(o.remark, 2047)::text, o.pay_kind::integer
      FROM o
     ORDER BY o.dt_register, o.order_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCustomerCoinFind(integer, integer, integer) TO corvantis;
