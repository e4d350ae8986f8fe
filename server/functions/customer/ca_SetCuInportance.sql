-- Saves a place as one of a customer's important places (주요 거래처); the
-- new place's id. The customer must be one of a company of the session's
-- head office.
CREATE OR REPLACE FUNCTION ca_SetCuInportance(
    p_customer integer, p_biz integer, p_name text, p_contact text, p_dept text, p_dong text,
    p_phone text, p_address text, p_x integer, p_y integer, p_code1 text, p_code2 text, p_phone2 text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_company integer;
    v_id integer;
BEGIN
    SELECT c.company_id INTO v_company FROM customers c WHERE c.customer_id = p_customer;
    IF v_company IS NULL THEN
        RETURN 0;
    END IF;
    PERFORM corv_check_own_company(v_company);
    INSERT INTO customer_important_places (customer_id, biz_id, name, contact, dept, dong, phone, address,
                                           pos_x, pos_y, code1, code2, phone2)
    VALUES (p_customer, p_biz, corv_fit(p_name, 39), corv_fit(p_contact, 39), corv_fit(p_dept, 39), corv_fit(p_dong, 511),
            corv_fit(p_phone, 39), corv_fit(p_address, 2047), p_x, p_y, corv_fit(p_code1, 39), corv_fit(p_code2, 39),
            corv_fit(p_phone2, 39))
    RETURNING place_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCuInportance(integer, integer, text, text, text, text, text, text, integer,
                                             integer, text, text, text) TO corvantis;
