-- Adds a phone number to a customer: the new entry's id, -1 when the
-- company already has the number, 0 for an unknown customer or an empty
-- number.
CREATE OR REPLACE FUNCTION ca_CustomerAddCuTel(p_customer_id integer, p_tel text, p_company integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_tel text := corv_fit(btrim(COALESCE(p_tel, '')), 39);
    v_id integer;
BEGIN
    IF corv_customer_own(p_customer_id) IS NULL OR v_tel = '' THEN
        RETURN 0;
    END IF;
    INSERT INTO customer_phones (customer_id, company_id, tel) VALUES (p_customer_id, p_company, v_tel)
    ON CONFLICT (company_id, tel) DO NOTHING
    RETURNING phone_id INTO v_id;
    RETURN COALESCE(v_id, -1);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerAddCuTel(integer, text, integer) TO corvantis;
