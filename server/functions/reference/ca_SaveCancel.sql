-- Stores the nine cancel-reason texts of the session's company. Answers 1
-- when stored, -1 when a text is longer than 39 characters (nothing is
-- stored then). An empty text is a reason the menus leave out.
CREATE OR REPLACE FUNCTION ca_SaveCancel(p_company integer, p_r1 text, p_r2 text, p_r3 text, p_r4 text,
    p_r5 text, p_r6 text, p_r7 text, p_r8 text, p_r9 text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_texts text[] := ARRAY[COALESCE(p_r1, ''), COALESCE(p_r2, ''), COALESCE(p_r3, ''), COALESCE(p_r4, ''),
                            COALESCE(p_r5, ''), COALESCE(p_r6, ''), COALESCE(p_r7, ''), COALESCE(p_r8, ''),
                            COALESCE(p_r9, '')];
BEGIN
    IF p_company IS DISTINCT FROM v_session.company_id THEN
        PERFORM corv_session_refuse(format('company %s is not the company logged in on this connection',
                                           COALESCE(p_company::text, 'NULL')));
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(v_texts) t WHERE char_length(t) > 39) THEN
        RETURN -1;
    END IF;
    INSERT INTO cancel_reasons AS cr (company_id, reason1, reason2, reason3, reason4, reason5, reason6,
                                      reason7, reason8, reason9)
    VALUES (p_company, v_texts[1], v_texts[2], v_texts[3], v_texts[4], v_texts[5], v_texts[6], v_texts[7],
            v_texts[8], v_texts[9])
    ON CONFLICT (company_id) DO UPDATE
       SET reason1 = EXCLUDED.reason1, reason2 = EXCLUDED.reason2, reason3 = EXCLUDED.reason3,
           reason4 = EXCLUDED.reason4, reason5 = EXCLUDED.reason5, reason6 = EXCLUDED.reason6,
           reason7 = EXCLUDED.reason7, reason8 = EXCLUDED.reason8, reason9 = EXCLUDED.reason9;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SaveCancel(integer, text, text, text, text, text, text, text, text, text) TO corvantis;
