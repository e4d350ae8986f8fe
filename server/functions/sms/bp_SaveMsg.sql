-- Saves an SMS phrase for a company; the new phrase's id (it comes first in
-- bp_SelectSaveMsg), 0 for an empty text.
CREATE OR REPLACE FUNCTION bp_SaveMsg(p_company integer, p_message text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_id integer;
BEGIN
    PERFORM corv_check_right('send_sms');
    PERFORM corv_check_own_company(p_company);
    IF coalesce(p_message, '') = '' THEN
        RETURN 0;
    END IF;
    INSERT INTO tbSmsSaveMsg (company_id, message) VALUES (p_company, corv_fit(p_message, 160))
    RETURNING phrase_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION bp_SaveMsg(integer, text) TO corvantis;
