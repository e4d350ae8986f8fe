-- A customer whose rows a procedure reads or changes must be a customer of a
-- company of the session's head office. Returns the customer's company, 0
-- for an unknown customer (nothing to read or change).
CREATE OR REPLACE FUNCTION corv_check_customer(p_customer integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_session session_backends := corv_session();
    v_company integer;
    v_parent integer;
BEGIN
    SELECT c.company_id, co.parent_code INTO v_company, v_parent
      FROM customers c JOIN companies co ON co.company_id = c.company_id
     WHERE c.customer_id = p_customer;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF v_parent IS DISTINCT FROM v_session.parent_code THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = format('customer %s is not a customer of the logged-in head office', p_customer);
    END IF;
    RETURN v_company;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    -- raised again in place, as in corv_session: a time-out in the read above
    -- shows the client no statement of it
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
