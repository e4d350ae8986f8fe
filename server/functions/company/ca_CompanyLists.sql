-- Companies a call centre has cut off: their orders and riders are not shown.
CREATE OR REPLACE FUNCTION ca_GetCompanyCutOff(p_center integer)
RETURNS TABLE (company_id integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_center(p_center);
    SELECT x.company_id FROM company_cutoffs x
     WHERE x.center_code = p_center ORDER BY x.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetCompanyCutOff(integer) TO corvantis;

-- Companies on the new fare scheme, for a logged-in company (which must exist).
CREATE OR REPLACE FUNCTION ca_GetNewPriceCom(p_company integer)
RETURNS TABLE (company_id integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT n.company_id FROM new_price_companies n
     WHERE EXISTS (SELECT 1 FROM companies c WHERE c.company_id = p_company)
     ORDER BY n.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetNewPriceCom(integer) TO corvantis;
