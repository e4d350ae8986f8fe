-- A customer's further phone numbers, in the order they were added.
CREATE OR REPLACE FUNCTION ca_CustomerInfo_CallMemo(p_customer_id integer)
RETURNS TABLE (tel text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_company integer;
BEGIN
    SELECT c.company_id INTO v_company FROM customers c WHERE c.customer_id = p_customer_id;
    IF v_company IS NULL THEN
        RETURN;
    END IF;
    PERFORM corv_check_company(v_company);
    RETURN QUERY SELECT p.tel::text FROM customer_phones p WHERE p.customer_id = p_customer_id ORDER BY p.phone_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerInfo_CallMemo(integer) TO corvantis;
