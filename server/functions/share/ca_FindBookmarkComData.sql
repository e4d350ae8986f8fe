-- A hand-over target's current record: operating state (1 operating, 0 no
-- longer: deleted), name, phone. No row for an unknown company.
CREATE OR REPLACE FUNCTION ca_FindBookmarkComData(p_target integer)
RETURNS TABLE (operating integer, name text, tel text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT CASE WHEN c.deleted THEN 0 ELSE 1 END, c.name::text, c.tel::text
      FROM companies c WHERE c.company_id = p_target
$$;
GRANT EXECUTE ON FUNCTION ca_FindBookmarkComData(integer) TO corvantis;
