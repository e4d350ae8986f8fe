-- A company's name and call-money balance (one row; none for an unknown company).
CREATE OR REPLACE FUNCTION ca_GetCompanyCost(p_company integer)
RETURNS TABLE (name varchar(39), balance integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_own_company(p_company);
    SELECT c.name, corv_int32(corv_call_money_balance(c.company_id))
      FROM companies c
     WHERE c.company_id = p_company
$$;
GRANT EXECUTE ON FUNCTION ca_GetCompanyCost(integer) TO corvantis;
