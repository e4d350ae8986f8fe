-- The rider rows of the client's rider caches.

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
           (SELECT count(*)::integer FROM rider_kind_marks k WHERE k.rider_id = r.rider_id AND k.kind AND k.state = 0),
           (SELECT count(*)::integer FROM rider_kind_marks k WHERE k.rider_id = r.rider_id AND NOT k.kind AND k.state = 0)
      FROM riders r
      LEFT JOIN companies c ON c.company_id = r.company_id
     WHERE r.company_id IN (SELECT corv_own_companies(p_company))
     ORDER BY r.rider_id
$$;
GRANT EXECUTE ON FUNCTION ca_RiderOrderObj4(integer) TO corvantis;

-- One rider, for a lookup that missed: a rider of the logged-in head office,
-- or of another one who holds an order the session may see
-- (corv_order_visible). 8 columns; no row for an unknown id or any other
-- rider.
CREATE OR REPLACE FUNCTION ca_RiderObjAdd1(p_rider integer)
RETURNS TABLE (
    rider_id integer, company_id smallint, rider_no smallint,
    name text, phone text, pda_phone text, kind_count integer, unkind_count integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT r.rider_id, r.company_id::smallint, r.rider_no,
           left(r.name, 39), left(r.mobile, 39), left(r.pda_phone, 39),
           (SELECT count(*)::integer FROM rider_kind_marks k WHERE k.rider_id = r.rider_id AND k.kind AND k.state = 0),
           (SELECT count(*)::integer FROM rider_kind_marks k WHERE k.rider_id = r.rider_id AND NOT k.kind AND k.state = 0)
      FROM riders r
     WHERE r.rider_id = p_rider
       AND (EXISTS (SELECT 1 FROM companies c WHERE c.company_id = r.company_id
                       AND c.parent_code = (corv_session()).parent_code)
            OR EXISTS (SELECT 1 FROM tbOrder o
                        WHERE o.rider_id = p_rider
                          AND corv_order_visible(o, corv_session_view_company(),
                                                 corv_order_own_companies(corv_session_view_company()))))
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
BEGIN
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
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderDetectObjInfo2(integer, integer, text) TO corvantis;
