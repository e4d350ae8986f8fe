-- The rider rows of the client's rider caches.

-- Every rider with what the terminals last reported and what the day's
-- orders say about it: count1 the orders taken today (states 3-6), count2
-- those completed, order_count the current ones (3-5), order_text the
-- destination of the newest current order. Texts within the client's
-- widths (39 characters, the order text 511).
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
           COALESCE(s.changed_at, '1900-01-01')::timestamp, r.retired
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

-- The riders of the logged-in company (head office and branches), for the
-- lookups of the whole client. 10 columns.
CREATE OR REPLACE FUNCTION ca_RiderOrderObj4(p_company integer)
RETURNS TABLE (
    rider_id integer, company_id smallint, rider_no smallint,
    name text, phone text, pda_phone text,
    car_type smallint, center_code smallint, kind_count integer, unkind_count integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT r.rider_id, r.company_id::smallint, r.rider_no,
           left(r.name, 39), left(r.mobile, 39), left(r.pda_phone, 39),
           r.car_type::smallint, COALESCE(c.center_code, 0)::smallint,
           (SELECT count(*)::integer FROM rider_kind_marks k WHERE k.rider_id = r.rider_id AND k.kind),
           (SELECT count(*)::integer FROM rider_kind_marks k WHERE k.rider_id = r.rider_id AND NOT k.kind)
      FROM riders r
      LEFT JOIN companies c ON c.company_id = r.company_id
     WHERE r.company_id IN (SELECT corv_own_companies(p_company))
     ORDER BY r.rider_id
$$;
GRANT EXECUTE ON FUNCTION ca_RiderOrderObj4(integer) TO corvantis;

-- One rider of any company, for a lookup that missed. 8 columns; no row for
-- an unknown id.
CREATE OR REPLACE FUNCTION ca_RiderObjAdd1(p_rider integer)
RETURNS TABLE (
    rider_id integer, company_id smallint, rider_no smallint,
    name text, phone text, pda_phone text, kind_count integer, unkind_count integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT r.rider_id, r.company_id::smallint, r.rider_no,
           left(r.name, 39), left(r.mobile, 39), left(r.pda_phone, 39),
           (SELECT count(*)::integer FROM rider_kind_marks k WHERE k.rider_id = r.rider_id AND k.kind),
           (SELECT count(*)::integer FROM rider_kind_marks k WHERE k.rider_id = r.rider_id AND NOT k.kind)
      FROM riders r
     WHERE r.rider_id = p_rider
$$;
GRANT EXECUTE ON FUNCTION ca_RiderObjAdd1(integer) TO corvantis;

-- The rider status pane: the working riders of the logged-in company's head
-- office and branches. 21 columns.
CREATE OR REPLACE FUNCTION ca_RiderPaneObj(p_company integer)
RETURNS TABLE (
    rider_id integer, company_id smallint, rider_no smallint, state integer,
    name text, phone text, pda_phone text, connected boolean,
    count1 smallint, count2 smallint, time1 timestamp, order_text text,
    car_type integer, col14 integer, pos_x integer, pos_y integer,
    reg_place text, center_code integer, on_duty integer, time2 timestamp, time3 timestamp)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT s.rider_id, s.company_id::smallint, s.rider_no, s.state,
           s.name, s.phone, s.pda_phone, s.connected,
           s.count1, s.count2, s.time1, s.order_text,
           s.car_type, s.col14, s.pos_x, s.pos_y,
           s.reg_place, s.center_code, s.on_duty::integer, s.time2, s.time3
      FROM corv_rider_state() s
     WHERE NOT s.retired
       AND s.company_id IN (SELECT corv_own_companies(p_company))
     ORDER BY s.company_id, s.rider_no, s.rider_id
$$;
GRANT EXECUTE ON FUNCTION ca_RiderPaneObj(integer) TO corvantis;

-- One rider that a short order of the group names: a rider of the group's
-- companies, or a rider of another company who holds a current order of
-- one of them. Column 18 counts all the rider's current orders. 22 columns.
CREATE OR REPLACE FUNCTION ca_RiderPaneObjInfo1_EX(p_rider integer, p_group integer)
RETURNS TABLE (
    rider_id integer, company_id smallint, rider_no smallint, state integer,
    name text, phone text, pda_phone text, connected boolean,
    count1 smallint, count2 smallint, time1 timestamp, order_text text,
    car_type integer, col14 integer, pos_x integer, pos_y integer,
    center_code integer, order_count integer, reg_place text, on_duty boolean,
    time2 timestamp, time3 timestamp)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_group(p_group);
    SELECT s.rider_id, s.company_id::smallint, s.rider_no, s.state,
           s.name, s.phone, s.pda_phone, s.connected,
           s.count1, s.count2, s.time1, s.order_text,
           s.car_type, s.col14, s.pos_x, s.pos_y,
           s.center_code, s.order_count, s.reg_place, s.on_duty, s.time2, s.time3
      FROM corv_rider_state() s
     WHERE s.rider_id = p_rider
       AND (s.group_code = p_group
            OR EXISTS (SELECT 1 FROM tbOrder t JOIN companies c ON c.company_id = t.company_id
                        WHERE t.rider_id = p_rider AND t.state BETWEEN 3 AND 5 AND c.group_code = p_group))
$$;
GRANT EXECUTE ON FUNCTION ca_RiderPaneObjInfo1_EX(integer, integer) TO corvantis;

-- Rider detection: the working riders of the group's companies; with
-- p_full 0 only those whose row changed at or after p_since
-- ("YYYY-MM-DD HH24:MI:SS"). Rows come in the order of their change, so
-- the last row's column 24 is where the next call starts. 24 columns.
CREATE OR REPLACE FUNCTION ca_RiderDetectObjInfo2(p_group integer, p_full integer, p_since text)
RETURNS TABLE (
    rider_id integer, company_id smallint, rider_no smallint, state integer,
    name text, phone text, pda_phone text, connected boolean,
    count1 smallint, count2 smallint, time1 timestamp, order_text text,
    car_type integer, col14 integer, pos_x integer, pos_y integer,
    center_code integer, kind_flag boolean, kind_flag2 boolean, reg_place text, on_duty boolean,
    time2 timestamp, time3 timestamp, changed_at timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_session session_backends := corv_check_group(p_group);
    v_since timestamp := p_since::timestamp;
BEGIN
    RETURN QUERY
    SELECT s.rider_id, s.company_id::smallint, s.rider_no, s.state,
           s.name, s.phone, s.pda_phone, s.connected,
           s.count1, s.count2, s.time1, s.order_text,
           s.car_type, s.col14, s.pos_x, s.pos_y,
           s.center_code, s.kind_flag, s.kind_flag2, s.reg_place, s.on_duty,
           s.time2, s.time3, s.changed_at
      FROM corv_rider_state() s
     WHERE NOT s.retired
       AND s.group_code = p_group
       AND (p_full <> 0 OR s.changed_at >= v_since)
     ORDER BY s.changed_at, s.rider_id;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderDetectObjInfo2(integer, integer, text) TO corvantis;
