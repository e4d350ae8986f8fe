-- Whether an internet login id is taken (1) or free (0), whatever the case;
-- an empty id counts as taken.
CREATE OR REPLACE FUNCTION ca_CuCheckLogID(p_web_id text)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_id text := btrim(COALESCE(p_web_id, ''));
BEGIN
    IF v_id = '' OR length(v_id) > 39 THEN
        RETURN 1;
    END IF;
    RETURN CASE WHEN EXISTS (SELECT 1 FROM customers c WHERE lower(c.web_id) = lower(v_id) AND c.web_id <> '')
                THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CuCheckLogID(text) TO corvantis;
