-- Creates the customer page's selection table (see corv_check_cu_table) or
-- empties the one left by the operator's previous command. 1 made; -2 the
-- operator lacks the right 고객관리. A name of another company, head office
-- or operator is refused as an error.
CREATE OR REPLACE FUNCTION ca_CreateCuTempTable(p_name text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_session();
    IF NOT corv_has_customer_admin() THEN
        RETURN -2;
    END IF;
    PERFORM corv_check_cu_table(p_name);
    PERFORM corv_cu_table(p_name);
    RETURN 1;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_CreateCuTempTable(text) TO corvantis;
