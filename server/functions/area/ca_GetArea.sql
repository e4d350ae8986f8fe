-- The area boxes of the map: provinces, the districts of a province, the
-- dongs of a district, and a dong's point (no row for an unknown dong).
CREATE OR REPLACE FUNCTION ca_GetCi()
RETURNS TABLE (name text, ci_id integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_session();
    RETURN QUERY SELECT c.name::text, c.ci_id FROM area_ci c ORDER BY c.pos, c.ci_id;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCi() TO corvantis;

CREATE OR REPLACE FUNCTION ca_GetGu(p_ci integer)
RETURNS TABLE (name text, gu_id integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_session();
    RETURN QUERY SELECT g.name::text, g.gu_id FROM area_gu g WHERE g.ci_id = p_ci ORDER BY g.name, g.gu_id;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetGu(integer) TO corvantis;

-- The district id comes as text, as the caller quotes it; a text that is
-- not a number lists nothing.
CREATE OR REPLACE FUNCTION ca_GetDong(p_gu text)
RETURNS TABLE (name text, dong_id integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_session();
    IF COALESCE(p_gu, '') !~ '^\s*-?[0-9]{1,9}\s*$' THEN
        RETURN;
    END IF;
    RETURN QUERY SELECT d.name::text, d.dong_id FROM area_dong d
                  WHERE d.gu_id = trim(p_gu)::integer ORDER BY d.name, d.dong_id;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetDong(text) TO corvantis;

CREATE OR REPLACE FUNCTION ca_GetDongPoi(p_dong integer)
RETURNS TABLE (x integer, y integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_session();
    RETURN QUERY SELECT d.x, d.y FROM area_dong d WHERE d.dong_id = p_dong AND d.x > 0 AND d.y > 0;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetDongPoi(integer) TO corvantis;
