-- The companies of the refund list's company combo: the company and those
-- whose call centre it is.
CREATE OR REPLACE FUNCTION ca_GetRebateCompany(p_company integer)
RETURNS TABLE (company_id integer, name varchar(79))
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_own_company(p_company);
    SELECT c.company_id, c.name::varchar(79)
      FROM companies c
     WHERE c.company_id IN (SELECT corv_rebate_companies(p_company))
     ORDER BY c.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetRebateCompany(integer) TO corvantis;
