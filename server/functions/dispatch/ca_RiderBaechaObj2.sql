-- The riders of the dispatch board: every working rider of the session's
-- head office with what the terminals last reported and the day's orders.
-- Column 9 counts the orders the rider holds now (states 3-5), column 10
-- those completed today. p_sort: 0 by rider number, 1 most orders held
-- first, 2 largest amount of the day's orders (states 3-6) first. 16 columns.
CREATE OR REPLACE FUNCTION ca_RiderBaechaObj2(p_company integer, p_sort integer)
RETURNS TABLE (
    rider_id integer, company_id smallint, rider_no smallint, state integer,
    name text, phone text, pda_phone text, connected smallint,
    held smallint, done smallint, time1 timestamp, order_text text,
    car_type integer, rider_group_id integer, pos_x integer, pos_y integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT s.rider_id, s.company_id::smallint, s.rider_no, s.state,
           s.name, s.phone, s.pda_phone, s.connected::integer::smallint,
           LEAST(s.order_count, 32767)::smallint, s.count2, s.time1, s.order_text,
           s.car_type, r.rider_group_id, s.pos_x, s.pos_y
      FROM corv_rider_state() s
      JOIN riders r ON r.rider_id = s.rider_id
      LEFT JOIN LATERAL (
            SELECT COALESCE(sum(t.total_fare), 0) AS amount
              FROM tbOrder t
             WHERE t.rider_id = s.rider_id AND t.state BETWEEN 3 AND 6
               AND (t.dt_register >= date_trunc('day', localtimestamp(0))
                    OR t.dt_reserve >= date_trunc('day', localtimestamp(0)))) a ON p_sort = 2
     WHERE NOT s.retired
       AND s.company_id IN (SELECT c.company_id FROM companies c
                             WHERE NOT c.deleted AND c.parent_code = corv_session_parent())
     ORDER BY CASE p_sort WHEN 1 THEN -s.order_count WHEN 2 THEN -COALESCE(a.amount, 0)::bigint ELSE 0 END,
              s.rider_no, s.rider_id
$$;
GRANT EXECUTE ON FUNCTION ca_RiderBaechaObj2(integer, integer) TO corvantis;
