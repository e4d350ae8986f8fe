-- The memos kept about a customer, newest first; none for customer 0 or an
-- unknown one. Another head office's customer is refused.
CREATE OR REPLACE FUNCTION ca_EachCustomerMemoGet(p_customer integer)
RETURNS TABLE (memo_id integer, writer text, content text, written timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_company integer;
BEGIN
    SELECT c.company_id INTO v_company FROM customers c WHERE c.customer_id = p_customer;
    IF v_company IS NULL THEN
        RETURN;
    END IF;
    PERFORM corv_check_own_company(v_company);
    RETURN QUERY
        SELECT m.memo_id, m.writer::text, m.content::text, m.written::timestamp
          FROM customer_memos m
         WHERE m.customer_id = p_customer
         ORDER BY m.written DESC, m.memo_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_EachCustomerMemoGet(integer) TO corvantis;
