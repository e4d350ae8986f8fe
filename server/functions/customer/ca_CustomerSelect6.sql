-- The customer autocomplete's search (corv_customer_select) for the
-- session's head office. In PL/pgSQL, not SQL: a SQL function hands a set
-- on one row at a time, an executor run per row (a sixth of the time of a
-- search of 2 000 rows); RETURN QUERY hands the whole set on at once.
CREATE OR REPLACE FUNCTION ca_CustomerSelect6(p_company integer, p_kind integer, p_text text)
RETURNS SETOF corv_customer_row
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_company(p_company);
    RETURN QUERY SELECT * FROM corv_customer_select(p_company, p_kind, p_text, '');
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerSelect6(integer, integer, text) TO corvantis;

CREATE OR REPLACE FUNCTION ca_CustomerSelect7(p_company integer, p_kind integer, p_text text, p_refine text)
RETURNS SETOF corv_customer_row
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_company(p_company);
    RETURN QUERY SELECT * FROM corv_customer_select(p_company, p_kind, p_text, p_refine);
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerSelect7(integer, integer, text, text) TO corvantis;
