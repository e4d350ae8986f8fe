-- The company's take mode; 0 for an unknown company.
CREATE OR REPLACE FUNCTION ca_GetTake(p_company integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT c.take_mode FROM companies c WHERE c.company_id = p_company), 0)
$$;
