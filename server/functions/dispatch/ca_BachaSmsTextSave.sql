-- Stores one dispatch SMS template (slot 0-3) of a company of the logged-in
-- head office, whole; the other slots keep theirs. 1 when stored; 0 for a
-- slot out of range; -1 for a text over 1023 characters (nothing stored).
CREATE OR REPLACE FUNCTION ca_BachaSmsTextSave(p_company integer, p_text text, p_index integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_text text := COALESCE(p_text, '');
BEGIN
    PERFORM corv_check_own_company(p_company);
    IF p_index IS NULL OR p_index NOT BETWEEN 0 AND 3 THEN
        RETURN 0;
    END IF;
    IF char_length(v_text) > 1023 THEN
        RETURN -1;
    END IF;
    INSERT INTO dispatch_sms_templates AS t (company_id, template1, template2, template3, template4)
    VALUES (p_company,
            CASE WHEN p_index = 0 THEN v_text ELSE '' END, CASE WHEN p_index = 1 THEN v_text ELSE '' END,
            CASE WHEN p_index = 2 THEN v_text ELSE '' END, CASE WHEN p_index = 3 THEN v_text ELSE '' END)
    ON CONFLICT (company_id) DO UPDATE
       SET template1 = CASE WHEN p_index = 0 THEN v_text ELSE t.template1 END,
           template2 = CASE WHEN p_index = 1 THEN v_text ELSE t.template2 END,
           template3 = CASE WHEN p_index = 2 THEN v_text ELSE t.template3 END,
           template4 = CASE WHEN p_index = 3 THEN v_text ELSE t.template4 END,
           changed_at = localtimestamp(0);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BachaSmsTextSave(integer, text, integer) TO corvantis;
