-- The completed orders a rider of the session's head office carried on the
-- whole days p_from to p_to (yyyymmdd, both included), live and archived,
-- shared orders of other companies among them, by order time. Orders of
-- another head office keep their customer, remarks and applied fare to
-- themselves, as in the past-order list. Only an operator with the
-- rider-admin right reads it.
CREATE OR REPLACE FUNCTION ca_ReportRiderDetail2_1(p_rider integer, p_from integer, p_to integer)
RETURNS TABLE (order_id integer, dt_order timestamp, customer_name text, customer_group text, pay_kind integer,
               amount integer, charge integer, start_place text, dest_place text, rider_name text, remark text,
               start_name text, start_phone text, dest_name text, dest_phone text, car_kind integer,
               company_id integer, fee integer, share_text text, share_company text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_company integer;
    v_name text;
    v_from timestamp;
    v_to timestamp;
    v_live integer[];
BEGIN
    IF NOT corv_has_right('rider_admin') THEN
        PERFORM corv_session_refuse('the operator logged in has no right to administer riders');
    END IF;
    v_company := corv_check_rider(p_rider);
    IF v_company = 0 THEN
        RETURN;
    END IF;
    BEGIN
        v_from := to_date(p_from::text, 'YYYYMMDD');
        v_to := to_date(p_to::text, 'YYYYMMDD') + 1;
    EXCEPTION WHEN OTHERS THEN
        RETURN;
    END;
    SELECT left(r.name, 39) INTO v_name FROM riders r WHERE r.rider_id = p_rider;
    -- The live orders not archived yet, found in the index alone: only these
    -- rows of the day's table are read.
    v_live := ARRAY(SELECT l.order_id FROM tbOrder l
                     WHERE l.rider_id = p_rider AND l.state = 6 AND l.dt_register >= v_from AND l.dt_register < v_to
                       AND NOT EXISTS (SELECT 1 FROM tbOrderOld x WHERE x.order_id = l.order_id));
    RETURN QUERY
    WITH o AS (
        SELECT a.order_id, a.dt_register, a.customer_name, a.customer_dept, a.pay_kind, a.total_fare,
               a.customer_charge, a.start_place, a.dest_place, a.remark, a.start_name, a.start_phone,
               a.dest_name, a.dest_phone, a.car_kind, a.company_id, a.commission_amount, a.share_kind
          FROM tbOrderOld a
         WHERE a.rider_id = p_rider AND a.state = 6 AND a.dt_register >= v_from AND a.dt_register < v_to
        UNION ALL
        SELECT t.order_id, t.dt_register, t.customer_name, t.customer_dept, t.pay_kind, t.total_fare,
               t.customer_charge, t.start_place, t.dest_place, t.remark, t.start_name, t.start_phone,
               t.dest_name, t.dest_phone, t.car_kind, t.company_id, t.commission_amount, t.share_kind
          FROM tbOrder t
         WHERE t.order_id = ANY (v_live))
    SELECT o.order_id, o.dt_register::timestamp,
           CASE WHEN own THEN left(o.customer_name, 39) ELSE '' END::text,
           CASE WHEN own THEN left(o.customer_dept, 39) ELSE '' END::text,
           o.pay_kind::integer, o.total_fare, CASE WHEN own THEN o.customer_charge ELSE 0 END,
           left(o.start_place, 39)::text, left(o.dest_place, 39)::text, v_name,
           CASE WHEN own THEN left(o.remark, 39) ELSE '' END::text,
           CASE WHEN own THEN left(o.start_name, 39) ELSE '' END::text,
           CASE WHEN own THEN left(o.start_phone, 39) ELSE '' END::text,
           CASE WHEN own THEN left(o.dest_name, 39) ELSE '' END::text,
           CASE WHEN own THEN left(o.dest_phone, 39) ELSE '' END::text,
           o.car_kind::integer, o.company_id, o.commission_amount,
           CASE WHEN o.share_kind > 0 THEN corv_share_kind_name(o.share_kind) ELSE '' END::text,
           CASE WHEN o.company_id <> v_company THEN left(COALESCE(c.name, ''), 39) ELSE '' END::text
      FROM o
      LEFT JOIN companies c ON c.company_id = o.company_id
      CROSS JOIN LATERAL (SELECT c.parent_code IS NOT DISTINCT FROM v_session.parent_code AS own) k
     ORDER BY o.dt_register, o.order_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportRiderDetail2_1(integer, integer, integer) TO corvantis;
