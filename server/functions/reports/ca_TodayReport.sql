-- Today's orders of the session's head office per company and state, in the
-- order of the states: 대기 (0), 예약, 접수, 배차, 진행, 픽업, 완료, 취소,
-- 문의 (8), and their sum. Only companies with orders today.
DROP FUNCTION IF EXISTS ca_TodayReport(integer);
CREATE FUNCTION ca_TodayReport(p_company integer)
RETURNS TABLE (company_id integer, waiting integer, reserved integer, received integer, dispatched integer,
               running integer, pickup integer, completed integer, cancelled integer, asked integer,
               total integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT o.company_id,
           count(*) FILTER (WHERE o.state = 0)::integer, count(*) FILTER (WHERE o.state = 1)::integer,
           count(*) FILTER (WHERE o.state = 2)::integer, count(*) FILTER (WHERE o.state = 3)::integer,
           count(*) FILTER (WHERE o.state = 4)::integer, count(*) FILTER (WHERE o.state = 5)::integer,
           count(*) FILTER (WHERE o.state = 6)::integer, count(*) FILTER (WHERE o.state = 7)::integer,
           count(*) FILTER (WHERE o.state = 8)::integer, count(*)::integer
      FROM corv_report_orders(current_date::timestamp, (current_date + 1)::timestamp) o
     WHERE o.state BETWEEN 0 AND 8
     GROUP BY o.company_id
     ORDER BY o.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_TodayReport(integer) TO corvantis;
