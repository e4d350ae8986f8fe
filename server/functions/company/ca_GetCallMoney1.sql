-- The call-money balance of a company in won: the sum of its ledger, held
-- within the 32-bit range the client reads.
CREATE OR REPLACE FUNCTION ca_GetCallMoney1(p_company integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT GREATEST(LEAST(COALESCE(sum(m.amount), 0), 2147483647), -2147483648)::integer
      FROM tbCallMoney m
     WHERE m.company_id = p_company
$$;
