-- The company's "대기 접수 우선" as its record keeps it (1: new orders are
-- saved as 대기 first); 0 for an unknown company.
CREATE OR REPLACE FUNCTION ca_GetTake(p_company integer) RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT COALESCE((SELECT CASE WHEN c.wait_intake_first <> 0 THEN 1 ELSE 0 END
                       FROM companies c WHERE c.company_id = p_company), 0)
$$;
GRANT EXECUTE ON FUNCTION ca_GetTake(integer) TO corvantis;
