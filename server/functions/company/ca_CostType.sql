-- The four fare-type amounts (A to D) of a company of the session's head
-- office: read (no row before the first save) and stored.
CREATE OR REPLACE FUNCTION ca_GetCostType(p_company integer)
RETURNS TABLE (type_a integer, type_b integer, type_c integer, type_d integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
BEGIN
    RETURN QUERY
        SELECT t.type_a, t.type_b, t.type_c, t.type_d FROM company_cost_types t WHERE t.company_id = p_company;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCostType(integer) TO corvantis;

-- Returns 1.
CREATE OR REPLACE FUNCTION ca_SetCostType(p_company integer, p_a integer, p_b integer, p_c integer, p_d integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
BEGIN
    PERFORM corv_check_right('fare_table');
    INSERT INTO company_cost_types AS t (company_id, type_a, type_b, type_c, type_d)
    VALUES (p_company, p_a, p_b, p_c, p_d)
    ON CONFLICT (company_id) DO UPDATE SET type_a = EXCLUDED.type_a, type_b = EXCLUDED.type_b,
        type_c = EXCLUDED.type_c, type_d = EXCLUDED.type_d, changed = localtimestamp(0);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCostType(integer, integer, integer, integer, integer) TO corvantis;
