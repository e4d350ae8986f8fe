-- The call-money balance of a company in won: the sum of its ledger, held
-- within the 32-bit range the client reads.
CREATE OR REPLACE FUNCTION ca_GetCallMoney1(p_company integer)
RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_own_company(p_company);
    SELECT GREATEST(LEAST(COALESCE(sum(m.amount), 0), 2147483647), -2147483648)::integer
      FROM tbCallMoney m
     WHERE m.company_id = p_company
$$;
GRANT EXECUTE ON FUNCTION ca_GetCallMoney1(integer) TO corvantis;
