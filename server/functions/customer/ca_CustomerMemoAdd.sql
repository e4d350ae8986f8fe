-- Adds a memo about a customer; the new memo's id, 0 when refused (unknown
-- customer, no text or more than 255 characters). The writer is the
-- session's operator, whatever login name the call carries.
CREATE OR REPLACE FUNCTION ca_CustomerMemoAdd(p_customer integer, p_login text, p_text text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_writer text;
    v_id integer;
BEGIN
    IF corv_customer_own(p_customer) IS NULL THEN
        RETURN 0;
    END IF;
    IF COALESCE(p_text, '') = '' OR char_length(p_text) > 255 THEN
        RETURN 0;
    END IF;
    SELECT o.login_id INTO v_writer FROM operators o WHERE o.user_id = r.user_id;
    INSERT INTO customer_memos (customer_id, writer, content)
    VALUES (p_customer, COALESCE(v_writer, ''), p_text)
    RETURNING memo_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerMemoAdd(integer, text, text) TO corvantis;
