-- A rider's completed orders per business day (the received time less
-- 4:00:10) from p_from to p_to (yyyymmdd, both included): the day, the
-- rider's company name, the rider id, the count, the fee (the commission
-- the rider owes) and the amount (the orders' total fares).
CREATE OR REPLACE FUNCTION ca_FindCallCount2(p_from integer, p_to integer, p_rider integer)
RETURNS TABLE (work_day integer, company_name text, rider_id integer, order_count integer,
               fee integer, amount integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    v_company integer := corv_check_rider(p_rider);
    v_from date;
    v_to date;
BEGIN
    IF v_company = 0 THEN
        RETURN;
    END IF;
    BEGIN
        v_from := to_date(p_from::text, 'YYYYMMDD');
        v_to := to_date(p_to::text, 'YYYYMMDD');
    EXCEPTION WHEN OTHERS THEN
        RETURN;
    END;
    RETURN QUERY
    SELECT to_char(d.day, 'YYYYMMDD')::integer,
           left(COALESCE((SELECT c.name FROM companies c WHERE c.company_id = v_company), ''), 39)::text,
           p_rider,
           count(*)::integer,
           GREATEST(LEAST(sum(d.fee), 2147483647), -2147483648)::integer,
           GREATEST(LEAST(sum(d.fare), 2147483647), -2147483648)::integer
      FROM (SELECT (t.dt_register - interval '4 hours 10 seconds')::date AS day,
                   t.commission_amount::bigint AS fee, t.total_fare::bigint AS fare
              FROM tbOrder t
             WHERE t.rider_id = p_rider AND t.state = 6
               AND t.dt_register >= v_from + interval '4 hours 10 seconds'
               AND t.dt_register < v_to + interval '1 day 4 hours 10 seconds') d
     GROUP BY d.day
     ORDER BY d.day;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_FindCallCount2(integer, integer, integer) TO corvantis;
