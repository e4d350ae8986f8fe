-- The designated hand-over targets of a company. Columns: target company id,
-- name as registered.
CREATE OR REPLACE FUNCTION ca_GetBookmarkCom(p_company integer)
RETURNS TABLE (company_id integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT b.target_id, b.name::text FROM handover_bookmarks b
     WHERE b.company_id = p_company ORDER BY b.name, b.target_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetBookmarkCom(integer) TO corvantis;
