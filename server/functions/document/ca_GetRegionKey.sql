-- The region key, as raw bytes (an empty key when none is stored).
CREATE OR REPLACE FUNCTION ca_GetRegionKey()
RETURNS TABLE (region_key bytea)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT COALESCE((SELECT k.region_key FROM tbRegionKey k LIMIT 1), ''::bytea)
$$;
GRANT EXECUTE ON FUNCTION ca_GetRegionKey() TO corvantis;
