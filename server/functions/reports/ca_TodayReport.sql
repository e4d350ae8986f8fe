-- Today's orders of the session's head office per company and state: hold
-- (state 0), reserved, received, dispatched, in progress, waiting (state 5),
-- completed, cancelled, and their sum. Only companies with orders today.
CREATE OR REPLACE FUNCTION ca_TodayReport(p_company integer)
RETURNS TABLE (company_id integer, hold integer, reserved integer, received integer, dispatched integer,
               running integer, waiting integer, completed integer, cancelled integer, total integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT o.company_id,
           count(*) FILTER (WHERE o.state = 0)::integer, count(*) FILTER (WHERE o.state = 1)::integer,
           count(*) FILTER (WHERE o.state = 2)::integer, count(*) FILTER (WHERE o.state = 3)::integer,
           count(*) FILTER (WHERE o.state = 4)::integer, count(*) FILTER (WHERE o.state = 5)::integer,
           count(*) FILTER (WHERE o.state = 6)::integer, count(*) FILTER (WHERE o.state = 7)::integer,
           count(*)::integer
      FROM corv_report_orders(current_date::timestamp, (current_date + 1)::timestamp) o
     WHERE o.state BETWEEN 0 AND 7
     GROUP BY o.company_id
     ORDER BY o.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_TodayReport(integer) TO corvantis;
