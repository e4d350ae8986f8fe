-- Logs an export of customer data: company (of the logged-in head office),
-- operator name, kind of screen, rows.
CREATE OR REPLACE FUNCTION ca_WriteCuFindLog(p_company integer, p_operator text, p_kind integer, p_count integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_own_company(p_company);
    INSERT INTO customer_export_log (company_id, operator_name, kind, row_count)
    VALUES (p_company, corv_fit(COALESCE(p_operator, ''), 39), p_kind, p_count);
    RETURN 1;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_WriteCuFindLog(integer, text, integer, integer) TO corvantis;
