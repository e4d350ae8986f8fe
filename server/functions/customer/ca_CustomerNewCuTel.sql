-- A new customer of a company of the logged-in head office with the
-- incoming number as its main number: the customer's id; 0 for a number
-- without a digit.
CREATE OR REPLACE FUNCTION ca_CustomerNewCuTel(p_tel text, p_company integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_tel text := corv_fit(btrim(COALESCE(p_tel, '')), 39);
    v_id integer;
BEGIN
    IF v_tel !~ '[0-9]' THEN
        RETURN 0;
    END IF;
    INSERT INTO customers (company_id, name, tel, saved_by)
    VALUES (p_company, '', v_tel, r.user_id)
    RETURNING customers.customer_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerNewCuTel(text, integer) TO corvantis;
