-- Deletes a memo; 1 when it was there, else 0.
CREATE OR REPLACE FUNCTION ca_EachCustomerMemoDel(p_memo integer)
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
    DELETE FROM customer_memos WHERE memo_id = p_memo;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_EachCustomerMemoDel(integer) TO corvantis;
