-- Logs a received call for a company of the logged-in head office and
-- returns the new row's id. The operator is the session's; the display name
-- is kept as given (at most 39 characters). Texts longer than their columns
-- are cut.
CREATE OR REPLACE FUNCTION ca_CallListSave3(p_company integer, p_operator text, p_phone text, p_time text,
                                            p_line text, p_agent text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_id integer;
BEGIN
    INSERT INTO tbCallList (company_id, user_id, operator_name, phone, call_time, line, extension)
    VALUES (p_company, v_session.user_id, corv_fit(COALESCE(p_operator, ''), 39), corv_fit(COALESCE(p_phone, ''), 39),
            corv_fit(COALESCE(p_time, ''), 39), corv_fit(COALESCE(p_line, ''), 39), corv_fit(COALESCE(p_agent, ''), 39))
    RETURNING call_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CallListSave3(integer, text, text, text, text, text) TO corvantis;
