-- The riders of the dispatch board: every working rider of the session's
-- head office with what the terminals last reported and the day's orders,
-- read in one pass over the day's orders. Column 9 counts the orders the
-- rider holds now (states 3-5), column 10 those completed today, column 12
-- is the destination of the newest order held. p_sort: 0 by rider number,
-- 1 most orders held first, 2 largest amount of the day's orders (states
-- 3-6) first. 16 columns.
CREATE OR REPLACE FUNCTION ca_RiderBaechaObj2(p_company integer, p_sort integer)
RETURNS TABLE (
    rider_id integer, company_id smallint, rider_no smallint, state integer,
    name text, phone text, pda_phone text, connected smallint,
    held smallint, done smallint, time1 timestamp, order_text text,
    car_type integer, rider_group_id integer, pos_x integer, pos_y integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    WITH day AS (SELECT date_trunc('day', localtimestamp(0)) AS start),
    o AS (
        SELECT t.rider_id,
               count(*) FILTER (WHERE t.state BETWEEN 3 AND 5) AS held,
               count(*) FILTER (WHERE t.state = 6) AS done,
               COALESCE(sum(t.total_fare::bigint) FILTER (WHERE t.state BETWEEN 3 AND 6), 0) AS amount,
               (array_agg(t.dest_place ORDER BY t.order_id DESC) FILTER (WHERE t.state BETWEEN 3 AND 5))[1] AS dest
          FROM tbOrder t, day
         WHERE t.rider_id > 0
           AND (t.dt_register >= day.start OR t.dt_reserve >= day.start)
         GROUP BY t.rider_id)
    SELECT r.rider_id, r.company_id::smallint, r.rider_no, COALESCE(s.state, 0),
           left(r.name, 39), left(r.mobile, 39), left(r.pda_phone, 39),
           COALESCE(s.connected, false)::integer::smallint,
           LEAST(COALESCE(o.held, 0), 32767)::smallint, LEAST(COALESCE(o.done, 0), 32767)::smallint,
           COALESCE(s.reported_at, '1900-01-01')::timestamp, left(COALESCE(o.dest, ''), 511),
           r.car_type, r.rider_group_id, COALESCE(s.pos_x, 0), COALESCE(s.pos_y, 0)
      FROM riders r
      JOIN companies c ON c.company_id = r.company_id
      LEFT JOIN rider_status s ON s.rider_id = r.rider_id
      LEFT JOIN o ON o.rider_id = r.rider_id
     WHERE NOT r.retired AND NOT c.deleted
       AND c.parent_code = (SELECT corv_session_parent())
     ORDER BY CASE p_sort WHEN 1 THEN -COALESCE(o.held, 0) WHEN 2 THEN -COALESCE(o.amount, 0) ELSE 0 END,
              r.rider_no, r.rider_id
$$;
GRANT EXECUTE ON FUNCTION ca_RiderBaechaObj2(integer, integer) TO corvantis;
