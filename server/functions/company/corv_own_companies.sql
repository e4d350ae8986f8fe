-- The logged-in company's head office and its branches.
CREATE OR REPLACE FUNCTION corv_own_companies(p_company integer)
RETURNS SETOF integer
LANGUAGE sql STABLE AS $$
    SELECT c.company_id FROM companies c
     WHERE NOT c.deleted
       AND c.parent_code = (SELECT m.parent_code FROM companies m WHERE m.company_id = p_company)
$$;
