-- The company's take mode; 0 for an unknown company.
CREATE OR REPLACE FUNCTION ca_GetTake(p_company integer) RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT COALESCE((SELECT c.take_mode FROM companies c WHERE c.company_id = p_company), 0)
$$;
GRANT EXECUTE ON FUNCTION ca_GetTake(integer) TO corvantis;
