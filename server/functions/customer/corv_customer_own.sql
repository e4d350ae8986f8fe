-- The company of a customer that a procedure changes: NULL for an unknown
-- customer; a customer of another head office is refused.
CREATE OR REPLACE FUNCTION corv_customer_own(p_customer_id integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
DECLARE
    v_company integer;
BEGIN
    SELECT c.company_id INTO v_company FROM customers c WHERE c.customer_id = p_customer_id;
    IF v_company IS NOT NULL THEN
        PERFORM corv_check_own_company(v_company);
    END IF;
    RETURN v_company;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
