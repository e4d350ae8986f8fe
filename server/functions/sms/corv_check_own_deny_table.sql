-- The name checked, then its company checked against the session, and the
-- operator's right to send SMS (the refusal list belongs to the SMS work).
CREATE OR REPLACE FUNCTION corv_check_own_deny_table(p_name text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM corv_session();
    PERFORM corv_check_deny_table(p_name);
    PERFORM corv_check_own_company(substr(p_name, 6)::integer);
    PERFORM corv_check_sms_right();
END $$;
