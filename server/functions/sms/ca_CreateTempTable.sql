-- Creates the recipients' work table of an SMS send (a temporary table of
-- this connection, see corv_work_table), or empties the one left by the
-- operator's previous send. The client may only insert into it. Takes the
-- right to send SMS.
CREATE OR REPLACE FUNCTION ca_CreateTempTable(p_name text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_sms_table(p_name);
    PERFORM corv_check_sms_right();
    PERFORM corv_work_table(p_name);
    RETURN 1;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_CreateTempTable(text) TO corvantis;
