-- An order's time text ("2024-03-09 07:05") as a timestamp; NULL for an
-- empty or unreadable text and for times before 1971 (the client's "none").
CREATE OR REPLACE FUNCTION corv_order_time(p_text text)
RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v timestamp;
BEGIN
    IF p_text IS NULL OR btrim(p_text) = '' THEN
        RETURN NULL;
    END IF;
    v := to_timestamp(p_text, 'YYYY-MM-DD HH24:MI')::timestamp;
    RETURN CASE WHEN v < timestamp '1971-01-01' THEN NULL ELSE v END;
EXCEPTION WHEN others THEN
    RETURN NULL;
END $$;
