-- The fare entry editor's changes of one stored fare's six amounts, and the
-- fare table editor's deletes. They answer 1 when done, 0 when there is no
-- such fare of the session's head office, -2 without the right to change
-- fare tables, -4 for amounts that cannot be stored. The names sent along
-- are the row's own and are not changed.

-- A cost-item login's fare (fare type = the cost item's position).
CREATE OR REPLACE FUNCTION ca_CostTableEditEx(p_position integer, p_fare_id integer, p_start text, p_dest text,
    p_auto integer, p_damas integer, p_labo integer, p_van integer, p_truck integer, p_subway integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_code integer := corv_fare_table_refusal(p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
BEGIN
    IF v_code IS NOT NULL THEN
        RETURN v_code;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM fare_sections s WHERE s.fare_id = p_fare_id AND s.by_id AND s.biz_id = 0
                                                   AND s.fare_type = p_position) THEN
        RETURN 0;
    END IF;
    RETURN corv_fare_table_update(p_fare_id, p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CostTableEditEx(integer, integer, text, text, integer, integer, integer, integer,
    integer, integer) TO corvantis;

-- A fare keyed by dong names: a basic fare (mode 0) or a client's (mode 1).
CREATE OR REPLACE FUNCTION ca_CostTableEdit3(p_mode integer, p_fare_id integer, p_start text, p_dest text,
    p_auto integer, p_damas integer, p_labo integer, p_van integer, p_truck integer, p_subway integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_code integer := corv_fare_table_refusal(p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
BEGIN
    IF v_code IS NOT NULL THEN
        RETURN v_code;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM fare_sections s WHERE s.fare_id = p_fare_id AND NOT s.by_id
                                                   AND (s.biz_id > 0) = (p_mode = 1)) THEN
        RETURN 0;
    END IF;
    RETURN corv_fare_table_update(p_fare_id, p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CostTableEdit3(integer, integer, text, text, integer, integer, integer, integer,
    integer, integer) TO corvantis;

-- A basic fare of a fare type of the new fare scheme, by its section.
CREATE OR REPLACE FUNCTION ca_PriceUp(p_company integer, p_type integer, p_start_id integer, p_dest_id integer,
    p_auto integer, p_damas integer, p_labo integer, p_van integer, p_truck integer, p_subway integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_code integer := corv_fare_table_refusal(p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
    v_id integer;
BEGIN
    IF v_code IS NOT NULL THEN
        RETURN v_code;
    END IF;
    SELECT s.fare_id INTO v_id FROM fare_sections s
     WHERE s.company_id = p_company AND s.by_id AND s.biz_id = 0 AND s.fare_type = p_type
       AND s.start_dong_id = p_start_id AND s.dest_dong_id = p_dest_id;
    IF v_id IS NULL THEN
        RETURN 0;
    END IF;
    RETURN corv_fare_table_update(v_id, p_auto, p_damas, p_labo, p_van, p_truck, p_subway);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_PriceUp(integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer) TO corvantis;

-- A cost-item login's basic fare, by the row key of its list (the fare's id).
CREATE OR REPLACE FUNCTION ca_CostTableDelEx(p_fare_id integer, p_position integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN corv_fare_table_delete(p_fare_id, true, p_position, false);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CostTableDelEx(integer, integer) TO corvantis;

-- A fare keyed by dong names: a basic fare (mode 0) or a client's (mode 1).
CREATE OR REPLACE FUNCTION ca_CostTableDel(p_fare_id integer, p_mode integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN corv_fare_table_delete(p_fare_id, false, NULL, p_mode = 1);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CostTableDel(integer, integer) TO corvantis;
