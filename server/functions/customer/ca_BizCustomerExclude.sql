-- Takes a customer of the session's head office out of its business client
-- (and the client's department). 1 when it was in one, else 0.
CREATE OR REPLACE FUNCTION ca_BizCustomerExclude(p_customer integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF corv_customer_own(p_customer) IS NULL THEN
        RETURN 0;
    END IF;
    UPDATE customers c SET col24 = 0, biz_name = '', dept_id = 0, dept = '', saved_by = r.user_id
     WHERE c.customer_id = p_customer AND c.col24 <> 0;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BizCustomerExclude(integer) TO corvantis;
