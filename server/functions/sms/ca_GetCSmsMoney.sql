-- The SMS credit of a company of the logged-in head office, held within
-- the 32-bit range the client reads.
CREATE OR REPLACE FUNCTION ca_GetCSmsMoney(p_company integer)
RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_own_company(p_company);
    SELECT GREATEST(LEAST(COALESCE(sum(s.amount), 0), 2147483647), -2147483648)::integer
      FROM tbSmsCredit s
     WHERE s.company_id = p_company
$$;
GRANT EXECUTE ON FUNCTION ca_GetCSmsMoney(integer) TO corvantis;
