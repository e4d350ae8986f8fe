-- Changes of a company's surcharge rules. The tests count the stored rules
-- with the same key. The sets answer 1 when the rule is stored, -1 when a
-- rule with that key is stored and the call did not say to overwrite it
-- (another office added it since the test), -2 without the right to change
-- fare tables, -3 for a weekday, hour or kind outside its table. A set
-- told to overwrite updates the rule with its key, or adds it when it is
-- gone. The deletes answer 1 when the rule is gone, 0 when there was none,
-- -2 without the right.

CREATE OR REPLACE FUNCTION ca_GetCostByWayTest(p_company integer)
RETURNS TABLE (n integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT count(*)::integer FROM cost_by_way WHERE company_id = p_company
$$;
GRANT EXECUTE ON FUNCTION ca_GetCostByWayTest(integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_GetCostByTimeTest(p_company integer, p_start integer, p_end integer, p_kind integer)
RETURNS TABLE (n integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT count(*)::integer FROM cost_by_time
     WHERE company_id = p_company AND start_hour = p_start AND end_hour = p_end AND kind = p_kind
$$;
GRANT EXECUTE ON FUNCTION ca_GetCostByTimeTest(integer, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_GetCostByDayTest(p_company integer, p_week_day integer)
RETURNS TABLE (n integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT count(*)::integer FROM cost_by_day WHERE company_id = p_company AND week_day = p_week_day
$$;
GRANT EXECUTE ON FUNCTION ca_GetCostByDayTest(integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_SetCostByWay(p_company integer, p_round_trip integer, p_round_trip_unit integer,
                                           p_via integer, p_via_unit integer, p_express integer,
                                           p_express_unit integer, p_existing integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    IF NOT corv_fare_may_edit() THEN
        RETURN -2;
    END IF;
    IF COALESCE(p_existing, 0) <> 0 THEN
        INSERT INTO cost_by_way AS w VALUES (p_company, COALESCE(p_round_trip, 0), COALESCE(p_via, 0),
                                             COALESCE(p_express, 0), COALESCE(p_round_trip_unit, 0) <> 0,
                                             COALESCE(p_via_unit, 0) <> 0, COALESCE(p_express_unit, 0) <> 0)
        ON CONFLICT (company_id) DO UPDATE
           SET round_trip = EXCLUDED.round_trip, via = EXCLUDED.via, express = EXCLUDED.express,
               round_trip_percent = EXCLUDED.round_trip_percent, via_percent = EXCLUDED.via_percent,
               express_percent = EXCLUDED.express_percent;
        RETURN 1;
    END IF;
    INSERT INTO cost_by_way VALUES (p_company, COALESCE(p_round_trip, 0), COALESCE(p_via, 0), COALESCE(p_express, 0),
                                    COALESCE(p_round_trip_unit, 0) <> 0, COALESCE(p_via_unit, 0) <> 0,
                                    COALESCE(p_express_unit, 0) <> 0)
    ON CONFLICT (company_id) DO NOTHING;
    RETURN CASE WHEN FOUND THEN 1 ELSE -1 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCostByWay(integer, integer, integer, integer, integer, integer, integer, integer)
    TO corvantis;

CREATE OR REPLACE FUNCTION ca_SetCostByTime(p_company integer, p_start integer, p_end integer, p_amount integer,
                                            p_unit integer, p_kind integer, p_existing integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    IF NOT corv_fare_may_edit() THEN
        RETURN -2;
    END IF;
    IF p_start IS NULL OR p_start NOT BETWEEN 0 AND 23 OR p_end IS NULL OR p_end NOT BETWEEN 0 AND 23
       OR p_kind IS NULL OR p_kind NOT BETWEEN 0 AND 4 THEN
        RETURN -3;
    END IF;
    IF COALESCE(p_existing, 0) <> 0 THEN
        INSERT INTO cost_by_time (company_id, start_hour, end_hour, amount, percent, kind)
        VALUES (p_company, p_start, p_end, COALESCE(p_amount, 0), COALESCE(p_unit, 0) <> 0, p_kind)
        ON CONFLICT (company_id, start_hour, end_hour, kind) DO UPDATE
           SET amount = EXCLUDED.amount, percent = EXCLUDED.percent;
        RETURN 1;
    END IF;
    INSERT INTO cost_by_time (company_id, start_hour, end_hour, amount, percent, kind)
    VALUES (p_company, p_start, p_end, COALESCE(p_amount, 0), COALESCE(p_unit, 0) <> 0, p_kind)
    ON CONFLICT (company_id, start_hour, end_hour, kind) DO NOTHING;
    RETURN CASE WHEN FOUND THEN 1 ELSE -1 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCostByTime(integer, integer, integer, integer, integer, integer, integer)
    TO corvantis;

CREATE OR REPLACE FUNCTION ca_SetCostByDay(p_company integer, p_week_day integer, p_amount integer,
                                           p_unit integer, p_existing integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    IF NOT corv_fare_may_edit() THEN
        RETURN -2;
    END IF;
    IF p_week_day IS NULL OR p_week_day NOT BETWEEN 1 AND 7 THEN
        RETURN -3;
    END IF;
    IF COALESCE(p_existing, 0) <> 0 THEN
        INSERT INTO cost_by_day (company_id, week_day, amount, percent)
        VALUES (p_company, p_week_day, COALESCE(p_amount, 0), COALESCE(p_unit, 0) <> 0)
        ON CONFLICT (company_id, week_day) DO UPDATE SET amount = EXCLUDED.amount, percent = EXCLUDED.percent;
        RETURN 1;
    END IF;
    INSERT INTO cost_by_day (company_id, week_day, amount, percent)
    VALUES (p_company, p_week_day, COALESCE(p_amount, 0), COALESCE(p_unit, 0) <> 0)
    ON CONFLICT (company_id, week_day) DO NOTHING;
    RETURN CASE WHEN FOUND THEN 1 ELSE -1 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCostByDay(integer, integer, integer, integer, integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_DelCostByWay(p_company integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    IF NOT corv_fare_may_edit() THEN
        RETURN -2;
    END IF;
    DELETE FROM cost_by_way WHERE company_id = p_company;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelCostByWay(integer) TO corvantis;

-- A rule of another head office is refused.
CREATE OR REPLACE FUNCTION ca_DelCostByTime(p_cost_id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_company integer := (SELECT t.company_id FROM cost_by_time t WHERE t.cost_id = p_cost_id);
BEGIN
    IF v_company IS NULL THEN
        RETURN 0;
    END IF;
    PERFORM corv_check_own_company(v_company);
    IF NOT corv_fare_may_edit() THEN
        RETURN -2;
    END IF;
    DELETE FROM cost_by_time WHERE cost_id = p_cost_id;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelCostByTime(integer) TO corvantis;

CREATE OR REPLACE FUNCTION ca_DelCostByDay(p_cost_id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_company integer := (SELECT d.company_id FROM cost_by_day d WHERE d.cost_id = p_cost_id);
BEGIN
    IF v_company IS NULL THEN
        RETURN 0;
    END IF;
    PERFORM corv_check_own_company(v_company);
    IF NOT corv_fare_may_edit() THEN
        RETURN -2;
    END IF;
    DELETE FROM cost_by_day WHERE cost_id = p_cost_id;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelCostByDay(integer) TO corvantis;
