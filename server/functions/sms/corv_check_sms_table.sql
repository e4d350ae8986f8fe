-- The recipients' work table of an SMS send: "smstemp_<company>_<operator>"
-- for a company of the logged-in head office and the session's own operator,
-- so that no caller creates, reads or drops any other table.
CREATE OR REPLACE FUNCTION corv_check_sms_table(p_name text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_parts text[];
BEGIN
    PERFORM corv_session();
    v_parts := regexp_match(coalesce(p_name, ''), '^smstemp_([0-9]{1,9})_([0-9]{1,9})$');
    IF v_parts IS NULL THEN
        RAISE EXCEPTION 'invalid work table name %', coalesce(p_name, '(null)') USING ERRCODE = '22023';
    END IF;
    PERFORM corv_check_own_company(v_parts[1]::integer);
    PERFORM corv_check_operator(v_parts[2]::integer);
END $$;
