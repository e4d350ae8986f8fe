-- Removes a phone number of a customer: 1 when it was there, else 0.
CREATE OR REPLACE FUNCTION ca_CustomerDelCuTel(p_customer_id integer, p_tel text, p_company integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
BEGIN
    IF corv_customer_own(p_customer_id) IS NULL THEN
        RETURN 0;
    END IF;
    DELETE FROM customer_phones p
     WHERE p.customer_id = p_customer_id AND p.company_id = p_company AND p.tel = btrim(COALESCE(p_tel, ''));
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerDelCuTel(integer, text, integer) TO corvantis;
