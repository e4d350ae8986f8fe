-- Every rider with what the terminals last reported and what the day's
-- orders say about it: count1 the orders taken today (states 3-6), count2
-- those completed, order_count the current ones (3-5), order_text the
-- destination of the newest current order. Texts within the client's
-- widths (39 characters, the order text 511). changed_at counts the
-- touches other head offices' order changes left (rider_status_touches).
CREATE OR REPLACE FUNCTION corv_rider_state()
RETURNS TABLE (
    rider_id integer, company_id integer, rider_no smallint, state integer,
    name text, phone text, pda_phone text, connected boolean,
    count1 smallint, count2 smallint, time1 timestamp, order_text text,
    car_type integer, col14 integer, pos_x integer, pos_y integer,
    center_code integer, group_code integer, order_count integer, reg_place text,
    on_duty boolean, kind_flag boolean, kind_flag2 boolean,
    time2 timestamp, time3 timestamp, changed_at timestamp, retired boolean)
LANGUAGE sql STABLE AS $$
    SELECT r.rider_id, r.company_id, r.rider_no, COALESCE(s.state, 0),
           left(r.name, 39), left(r.mobile, 39), left(r.pda_phone, 39), COALESCE(s.connected, false),
           LEAST(COALESCE(o.taken, 0), 32767)::smallint, LEAST(COALESCE(o.done, 0), 32767)::smallint,
           COALESCE(s.reported_at, '1900-01-01')::timestamp, left(COALESCE(o.dest, ''), 511),
           r.car_type, COALESCE(s.col14, 0), COALESCE(s.pos_x, 0), COALESCE(s.pos_y, 0),
           COALESCE(c.center_code, 0)::integer, COALESCE(c.group_code, 0)::integer,
           COALESCE(o.current, 0)::integer, left(COALESCE(s.reg_place, ''), 39),
           COALESCE(s.on_duty, false), COALESCE(s.kind_flag, true), COALESCE(s.kind_flag2, true),
           COALESCE(s.duty_start, '1900-01-01')::timestamp, COALESCE(s.duty_end, '1900-01-01')::timestamp,
           GREATEST(COALESCE(s.changed_at, '1900-01-01'),
                    COALESCE((SELECT max(x.touched_at) FROM rider_status_touches x WHERE x.rider_id = r.rider_id),
                             '1900-01-01'))::timestamp, r.retired
      FROM riders r
      LEFT JOIN rider_status s ON s.rider_id = r.rider_id
      LEFT JOIN companies c ON c.company_id = r.company_id
      LEFT JOIN LATERAL (
            SELECT count(*) FILTER (WHERE t.state BETWEEN 3 AND 6) AS taken,
                   count(*) FILTER (WHERE t.state = 6) AS done,
                   count(*) FILTER (WHERE t.state BETWEEN 3 AND 5) AS current,
                   (array_agg(t.dest_place ORDER BY t.order_id DESC)
                      FILTER (WHERE t.state BETWEEN 3 AND 5))[1] AS dest
              FROM tbOrder t
             WHERE t.rider_id = r.rider_id
               AND (t.dt_register >= date_trunc('day', localtimestamp(0))
                    OR t.dt_reserve >= date_trunc('day', localtimestamp(0)))) o ON true
$$;
