-- The departments of a business client of the session's head office, by
-- name; nothing for an unknown client.
CREATE OR REPLACE FUNCTION ca_GetFindPlace(p_biz integer)
RETURNS TABLE (name text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_company integer := corv_check_biz_client(p_biz);
BEGIN
    RETURN QUERY
    SELECT left(d.name, 39)::text
      FROM biz_departments d
     WHERE d.biz_id = p_biz AND d.company_id = v_company
     ORDER BY d.name, d.dept_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetFindPlace(integer) TO corvantis;
