-- Takes the numbers of the refusal-list import's work table (this
-- connection's, see ca_CreateTmpTable) into the company's SMS refusal list
-- and drops the work table. Only a company of the logged-in head office,
-- by an operator with the right to send SMS; rows that are not 10 or 11
-- digits are left out. A company's list holds at most sms_deny_rows_max
-- numbers: an import that would pass it takes nothing (an error says so).
-- Returns the numbers newly listed.
CREATE OR REPLACE FUNCTION ca_AddDenyExcel(p_company integer, p_name text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_added integer := 0;
    v_max integer := corv_setting('sms_deny_rows_max', 50000);
BEGIN
    PERFORM corv_check_right('send_sms');
    PERFORM corv_check_own_company(p_company);
    PERFORM corv_check_own_deny_table(p_name);
    IF p_name <> 'deny_' || p_company::text THEN
        RAISE EXCEPTION 'work table % is not of company %', p_name, p_company USING ERRCODE = '42501';
    END IF;
    IF to_regclass('pg_temp.' || quote_ident(p_name)) IS NULL THEN
        RETURN 0;
    END IF;
    -- One import of a company at a time, so that two cannot both pass the limit.
    PERFORM pg_advisory_xact_lock(hashtext('corvantis.smsdeny'), p_company);
    EXECUTE format(
        'INSERT INTO tbSmsDeny (company_code, phone)
         SELECT DISTINCT $1, phone FROM pg_temp.%I WHERE phone ~ ''^[0-9]{10,11}$''
         ON CONFLICT DO NOTHING', p_name)
        USING p_company;
    GET DIAGNOSTICS v_added = ROW_COUNT;
    IF (SELECT count(*) FROM tbSmsDeny WHERE company_code = p_company) > v_max THEN
        RAISE EXCEPTION '수신거부 번호는 %건까지 등록할 수 있습니다.', v_max USING ERRCODE = '54000';
    END IF;
    PERFORM corv_work_table_drop(p_name);
    RETURN v_added;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_AddDenyExcel(integer, text) TO corvantis;
