-- Surcharge rules of a company: by weekday (1 = Sunday), by time band
-- (end hour exclusive, 0 = 24) and by trip kind.
CREATE OR REPLACE FUNCTION ca_GetCostByDay(p_company integer)
RETURNS TABLE (cost_id integer, week_day integer, amount integer, percent integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT cost_id, week_day, amount, percent::integer FROM cost_by_day
     WHERE company_id = p_company ORDER BY week_day, cost_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetCostByDay(integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_GetCostByTime(p_company integer)
RETURNS TABLE (cost_id integer, start_hour integer, end_hour integer, amount integer,
               percent integer, kind integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT cost_id, start_hour, end_hour, amount, percent::integer, kind FROM cost_by_time
     WHERE company_id = p_company ORDER BY start_hour, cost_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetCostByTime(integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_GetCostByWay(p_company integer)
RETURNS TABLE (round_trip integer, via integer, express integer,
               round_trip_percent integer, via_percent integer, express_percent integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT round_trip, via, express, round_trip_percent::integer, via_percent::integer,
           express_percent::integer
      FROM cost_by_way WHERE company_id = p_company
$$;
GRANT EXECUTE ON FUNCTION ca_GetCostByWay(integer) TO corvantis;
