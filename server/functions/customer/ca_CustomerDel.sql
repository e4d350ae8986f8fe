-- Deletes a customer of the session's head office together with its orders
-- (today's and the archived ones) and its mileage ledger, in one
-- transaction. 1 deleted; -1 unknown customer; -2 the operator lacks the
-- right 고객관리. A customer of another head office is refused as an error.
CREATE OR REPLACE FUNCTION ca_CustomerDel(p_customer integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_check_customer(p_customer);
BEGIN
    IF NOT corv_has_customer_admin() THEN
        RETURN -2;
    END IF;
    IF v_company = 0 THEN
        RETURN -1;
    END IF;
    DELETE FROM tbOrder o WHERE o.customer_id = p_customer;
    DELETE FROM tbOrderOld o WHERE o.customer_id = p_customer;
    DELETE FROM mileage_ledger m WHERE m.owner_kind = 0 AND m.owner_id = p_customer;
    DELETE FROM customers c WHERE c.customer_id = p_customer;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerDel(integer) TO corvantis;
