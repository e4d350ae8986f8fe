-- Saves a message text for a company of the session's head office; the new
-- text's id, 0 for an empty text.
CREATE OR REPLACE FUNCTION ca_OrderMsgAdd(p_company integer, p_message text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_id integer;
BEGIN
    IF COALESCE(p_message, '') = '' THEN
        RETURN 0;
    END IF;
    INSERT INTO tbOrderMsg (company_id, message) VALUES (p_company, corv_fit(p_message, 2047))
    RETURNING msg_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_OrderMsgAdd(integer, text) TO corvantis;
