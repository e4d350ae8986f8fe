-- Creates the work table of the refusal-list import (a temporary table of
-- this connection, see corv_work_table), or empties it when it is left
-- from an earlier run.
CREATE OR REPLACE FUNCTION ca_CreateTmpTable(p_name text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_own_deny_table(p_name);
    PERFORM corv_work_table(p_name);
    RETURN 1;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CreateTmpTable(text) TO corvantis;

CREATE OR REPLACE FUNCTION ca_DropTmpTable(p_name text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_own_deny_table(p_name);
    PERFORM corv_work_table_drop(p_name);
    RETURN 1;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DropTmpTable(text) TO corvantis;
