-- The companies of the session's head office with their charge-money
-- balances and phones, for a session that sees them (refused otherwise).
CREATE OR REPLACE FUNCTION ca_BankCom(p_company integer)
RETURNS TABLE (company_id integer, balance integer, tel varchar(39))
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_company(p_company);
BEGIN
    IF p_company IS DISTINCT FROM r.company_id OR NOT corv_session_sees_branches(r) THEN
        PERFORM corv_session_refuse(format('company %s may not read the charge money of its head office',
                                           COALESCE(p_company::text, 'NULL')));
    END IF;
    RETURN QUERY
    SELECT c.company_id, corv_int32(corv_call_money_balance(c.company_id)), c.tel::varchar(39)
      FROM companies c
     WHERE c.parent_code = r.parent_code AND NOT c.deleted
     ORDER BY c.name, c.company_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BankCom(integer) TO corvantis;
