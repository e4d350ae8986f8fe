-- The shared orders of other head offices' companies that riders of the
-- chosen company (0: every company of the session's head office) carried,
-- registered on the days p_from to p_to (yyyymmdd, both included), live and
-- archived, with the company that shared each. Column 5 is the order id,
-- column 16 the registration time; p_kind (0) takes no other value yet. No
-- customer data goes out.
CREATE OR REPLACE FUNCTION ca_GetReceiveShare1(p_from integer, p_to integer, p_chosen integer,
                                               p_company integer, p_kind integer)
RETURNS TABLE (rider_id integer, state integer, start_place varchar(39), dest_place varchar(39), order_id integer,
               dt_baecha timestamp, dt_pickup timestamp, dt_complete timestamp, pay_kind integer,
               round_trip integer, car_kind integer, fare integer, share_company_id integer, car_sub_a integer,
               car_sub_b integer, dt_register timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_companies integer[] := corv_report_companies(p_chosen);
    v_office integer[] := corv_settlement_companies(r.parent_code, 0);
BEGIN
    RETURN QUERY
    SELECT o.rider_id, o.state::integer, left(o.start_place, 39)::varchar(39), left(o.dest_place, 39)::varchar(39),
           o.order_id, corv_report_time(o.dt_baecha), corv_report_time(o.dt_pickup),
           corv_report_time(o.dt_complete), o.pay_kind::integer, (o.trip_kind = 1)::integer, o.car_kind::integer,
           o.total_fare, o.company_id, 0, 0, o.dt_register
      FROM corv_share_report_orders(corv_yyyymmdd_day(p_from), corv_yyyymmdd_day(p_to) + interval '1 day') o
     WHERE o.rider_company_id = ANY (v_companies) AND o.rider_company_id <> 0
       AND NOT (o.company_id = ANY (v_office))
     ORDER BY o.dt_baecha DESC NULLS LAST, o.order_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetReceiveShare1(integer, integer, integer, integer, integer) TO corvantis;
