-- The notice phrases a company of the session's head office keeps.

-- Its phrases: id, text.
CREATE OR REPLACE FUNCTION ca_GongJiToRider_Load(p_company integer)
RETURNS TABLE (phrase_id integer, phrase varchar(511))
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    RETURN QUERY
    SELECT p.phrase_id, p.phrase FROM rider_notice_phrases p WHERE p.company_id = p_company ORDER BY p.phrase_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GongJiToRider_Load(integer) TO corvantis;

-- Saves a phrase: its id; 0 for an empty text or one longer than a column.
CREATE OR REPLACE FUNCTION ca_GongJiToRider_Save(p_company integer, p_phrase text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_id integer;
BEGIN
    IF COALESCE(p_phrase, '') = '' OR char_length(p_phrase) > 511 THEN
        RETURN 0;
    END IF;
    INSERT INTO rider_notice_phrases (company_id, phrase) VALUES (p_company, p_phrase) RETURNING phrase_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
    RETURN 0;
END $$;
GRANT EXECUTE ON FUNCTION ca_GongJiToRider_Save(integer, text) TO corvantis;

-- Deletes a phrase of the company: 1, 0 when it is not one of the company's.
CREATE OR REPLACE FUNCTION ca_GongJiToRider_Del(p_company integer, p_phrase integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
BEGIN
    DELETE FROM rider_notice_phrases p WHERE p.phrase_id = p_phrase AND p.company_id = p_company;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GongJiToRider_Del(integer, integer) TO corvantis;
