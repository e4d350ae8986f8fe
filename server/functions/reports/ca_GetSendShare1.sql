-- The shared orders (share kind not 0) that the chosen company (0: every
-- company of the session's head office) placed on the days p_from to p_to
-- (yyyymmdd, both included), live and archived, with the rider that carried
-- each (0: none yet). Column 6 is the order id; p_kind (0) takes no other
-- value yet. The sub-codes of the vehicle are 0: orders keep none. A
-- customer of a company that is not one of the caller's own goes out blank.
CREATE OR REPLACE FUNCTION ca_GetSendShare1(p_from integer, p_to integer, p_chosen integer, p_company integer,
                                            p_kind integer)
RETURNS TABLE (rider_id integer, state integer, customer_name varchar(39), start_place varchar(39),
               dest_place varchar(39), order_id integer, dt_baecha timestamp, dt_pickup timestamp,
               dt_complete timestamp, pay_kind integer, round_trip integer, car_kind integer, fare integer,
               car_sub_a integer, car_sub_b integer, dt_register timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_companies integer[] := corv_report_companies(p_chosen);
    v_own integer[] := corv_order_own_companies(p_company);
BEGIN
    RETURN QUERY
    SELECT o.rider_id, o.state::integer,
           CASE WHEN o.company_id = ANY (v_own) THEN left(o.customer_name, 39) ELSE '' END::varchar(39),
           left(o.start_place, 39)::varchar(39), left(o.dest_place, 39)::varchar(39), o.order_id,
           corv_report_time(o.dt_baecha), corv_report_time(o.dt_pickup), corv_report_time(o.dt_complete),
           o.pay_kind::integer, (o.trip_kind = 1)::integer, o.car_kind::integer, o.total_fare, 0, 0,
           o.dt_register
      FROM corv_share_report_orders(corv_yyyymmdd_day(p_from), corv_yyyymmdd_day(p_to) + interval '1 day') o
     WHERE o.company_id = ANY (v_companies)
     ORDER BY o.dt_register DESC, o.order_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSendShare1(integer, integer, integer, integer, integer) TO corvantis;
