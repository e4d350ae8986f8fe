-- How many customers of the logged-in head office the wider lookup would
-- list for a text.
CREATE OR REPLACE FUNCTION ca_GetFindCustomerTest(p_company integer, p_text text)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
BEGIN
    RETURN (SELECT count(*)::integer FROM corv_find_customer(v_session.parent_code, p_text));
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetFindCustomerTest(integer, text) TO corvantis;
