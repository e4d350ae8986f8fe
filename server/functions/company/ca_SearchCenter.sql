-- The call-centre search of the company record: every call centre, by name.
-- Columns: centre id, name, representative, phone, fax. The company is
-- checked against the session; its number is not needed to list centres.
CREATE OR REPLACE FUNCTION ca_SearchCenter(p_company integer, p_company_no integer)
RETURNS TABLE (center_id integer, name text, representative text, tel text, fax text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT c.center_id, c.name::text, c.representative::text, c.tel::text, c.fax::text
      FROM call_centres c
     ORDER BY c.name, c.center_id
$$;
GRANT EXECUTE ON FUNCTION ca_SearchCenter(integer, integer) TO corvantis;
