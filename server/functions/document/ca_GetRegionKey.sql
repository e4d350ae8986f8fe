-- The region key, as raw bytes (an empty key when none is stored).
CREATE OR REPLACE FUNCTION ca_GetRegionKey()
RETURNS TABLE (region_key bytea)
LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT k.region_key FROM tbRegionKey k LIMIT 1), ''::bytea)
$$;
