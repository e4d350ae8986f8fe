-- A company's distance fares (fare_distances). The writes need the right to
-- change fare tables and a company of the session's head office; the
-- operator recorded is the session's, whatever display name the call sends.

CREATE OR REPLACE FUNCTION ca_GetDistanceCost(p_company integer)
RETURNS TABLE (distance_id integer, base_fare integer, base_km integer, extra_fare integer, extra_km integer,
               kind integer, region1 text, region2 text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT f.distance_id, f.base_fare, f.base_km, f.extra_fare, f.extra_km, f.kind, f.region1::text, f.region2::text
      FROM fare_distances f WHERE f.company_id = p_company ORDER BY f.distance_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetDistanceCost(integer) TO corvantis;

-- The id of the stored fare with this base distance, kind and regions; 0
-- when there is none.
CREATE OR REPLACE FUNCTION ca_GetDistanceCostAdd(p_company integer, p_base_km integer, p_kind integer,
                                                 p_region1 text, p_region2 text)
RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT COALESCE((SELECT min(f.distance_id) FROM fare_distances f
                      WHERE f.company_id = p_company AND f.base_km = p_base_km AND f.kind = p_kind
                        AND f.region1 = COALESCE(p_region1, '') AND f.region2 = COALESCE(p_region2, '')), 0)
$$;
GRANT EXECUTE ON FUNCTION ca_GetDistanceCostAdd(integer, integer, integer, text, text) TO corvantis;

-- Adds a distance fare (p_id 0) or overwrites the company's fare p_id. The
-- fare's id; 0 when nothing was stored: no right, a kind other than 0 or 1,
-- a negative amount, the fare to overwrite gone, or a fare with the same
-- key stored since the caller looked.
CREATE OR REPLACE FUNCTION ca_DistanceCostAdd(p_company integer, p_base_fare integer, p_base_km integer,
                                              p_extra_fare integer, p_extra_km integer, p_id integer,
                                              p_user_name text, p_kind integer, p_region1 text, p_region2 text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_region1 text := corv_fit(COALESCE(p_region1, ''), 79);
    v_region2 text := corv_fit(COALESCE(p_region2, ''), 79);
    v_id integer;
BEGIN
    IF NOT corv_fare_may_edit() OR p_kind IS NULL OR p_kind NOT IN (0, 1)
       OR LEAST(p_base_fare, p_base_km, p_extra_fare, p_extra_km) IS NULL
       OR LEAST(p_base_fare, p_base_km, p_extra_fare, p_extra_km) < 0 THEN
        RETURN 0;
    END IF;
    IF COALESCE(p_id, 0) <> 0 THEN
        UPDATE fare_distances f
           SET base_fare = p_base_fare, base_km = p_base_km, extra_fare = p_extra_fare, extra_km = p_extra_km,
               kind = p_kind, region1 = v_region1, region2 = v_region2, changed_by = v_session.user_id,
               changed = localtimestamp(0)
         WHERE f.distance_id = p_id AND f.company_id = p_company
        RETURNING f.distance_id INTO v_id;
        RETURN COALESCE(v_id, 0);
    END IF;
    -- One fare per key: concurrent adds of the same key wait for each other.
    PERFORM pg_advisory_xact_lock(hashtext('fare_distances'), p_company);
    IF EXISTS (SELECT 1 FROM fare_distances f
                WHERE f.company_id = p_company AND f.base_km = p_base_km AND f.kind = p_kind
                  AND f.region1 = v_region1 AND f.region2 = v_region2) THEN
        RETURN 0;
    END IF;
    INSERT INTO fare_distances (company_id, base_fare, base_km, extra_fare, extra_km, kind, region1, region2,
                                changed_by)
    VALUES (p_company, p_base_fare, p_base_km, p_extra_fare, p_extra_km, p_kind, v_region1, v_region2,
            v_session.user_id)
    RETURNING distance_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DistanceCostAdd(integer, integer, integer, integer, integer, integer, text, integer,
    text, text) TO corvantis;

-- Deletes the company's distance fare p_id: 1 when deleted, -100 when the
-- company has no such fare, 0 without the right.
CREATE OR REPLACE FUNCTION ca_DistanceCostDel(p_company integer, p_id integer, p_user_name text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    IF NOT corv_fare_may_edit() THEN
        RETURN 0;
    END IF;
    DELETE FROM fare_distances f WHERE f.distance_id = p_id AND f.company_id = p_company;
    RETURN CASE WHEN FOUND THEN 1 ELSE -100 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DistanceCostDel(integer, integer, text) TO corvantis;
