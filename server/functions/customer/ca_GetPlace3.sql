-- The department search: the departments of one business client of a
-- company whose name holds the text (all of them for an empty text), by
-- name. Columns: department id, name.
CREATE OR REPLACE FUNCTION ca_GetPlace3(p_company integer, p_biz integer, p_text text)
RETURNS TABLE (dept_id integer, name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT d.dept_id, d.name::text
      FROM biz_departments d
     WHERE d.company_id = p_company
       AND d.biz_id = p_biz
       AND length(btrim(COALESCE(p_text, ''))) <= 39  -- a longer text is in no name
       AND d.name ILIKE corv_like_contains(btrim(COALESCE(p_text, '')))
     ORDER BY d.name, d.dept_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetPlace3(integer, integer, text) TO corvantis;
