-- The salesmen of a company of the session's head office, oldest first.
-- The password column stays empty: only its hash is kept.
CREATE OR REPLACE FUNCTION ca_SearchSalesman(p_company integer)
RETURNS TABLE (salesman_id integer, company_id integer, name text, phone text, memo text, fee integer,
               fee_kind integer, login_id text, password text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_own_company(p_company);
    RETURN QUERY
    SELECT s.salesman_id, s.company_id, s.name::text, s.phone::text, s.memo::text, s.fee, s.fee_kind,
           s.login_id::text, ''::text
      FROM salesmen s
     WHERE s.company_id = p_company
     ORDER BY s.salesman_id;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SearchSalesman(integer) TO corvantis;
