-- Changes a memo's text (its writer and time stay); 1 when changed, 0 when
-- refused (unknown memo, no text or more than 255 characters).
CREATE OR REPLACE FUNCTION ca_EachCustomerMemoUpdate(p_memo integer, p_text text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_customer integer;
BEGIN
    SELECT m.customer_id INTO v_customer FROM customer_memos m WHERE m.memo_id = p_memo;
    IF v_customer IS NULL OR corv_customer_own(v_customer) IS NULL THEN
        RETURN 0;
    END IF;
    IF COALESCE(p_text, '') = '' OR char_length(p_text) > 255 THEN
        RETURN 0;
    END IF;
    UPDATE customer_memos SET content = p_text WHERE memo_id = p_memo;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_EachCustomerMemoUpdate(integer, text) TO corvantis;
