-- The hand-over regions, by id, for a company the session may read.
-- Columns: region id, name.
CREATE OR REPLACE FUNCTION ca_GetLocateGroup(p_company integer)
RETURNS TABLE (region_id integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT r.region_id, r.name::text FROM handover_regions r WHERE r.region_id <> 0 ORDER BY r.region_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetLocateGroup(integer) TO corvantis;
