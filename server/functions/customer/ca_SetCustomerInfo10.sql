-- Saves the orderer of a new order as a customer of the receiving company and
-- returns its id; an id above 0 is returned as it is when that customer
-- exists, 0 otherwise. The 24-argument form differs only by an empty text.
-- Texts longer than their columns are cut: the order keeps them whole (its
-- district text, for one, is wider than the customer's base dong).
CREATE OR REPLACE FUNCTION ca_SetCustomerInfo10(
    p_customer_id integer, p_company_id integer, p_name text, p_zero1 integer, p_tel text,
    p_tel2 text, p_zero2 integer, p_dept text, p_manager text, p_dest_hint text, p_dong text,
    p_code1 integer, p_code2 integer, p_map text, p_remark text, p_pay_kind integer,
    p_one1 integer, p_one2 integer, p_empty1 text, p_empty2 text, p_zero3 integer,
    p_x integer, p_y integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    -- A company of another head office is refused; an unknown one saves
    -- nothing (0 below), so only the session's own companies are written.
    v_session session_backends := corv_check_company(p_company_id);
    v_id integer;
BEGIN
    IF p_customer_id > 0 THEN
        SELECT customer_id INTO v_id FROM customers WHERE customer_id = p_customer_id;
        RETURN COALESCE(v_id, 0);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM companies WHERE company_id = p_company_id) THEN
        RETURN 0;
    END IF;
    INSERT INTO customers (company_id, name, tel, tel2, dept, manager, col6, base_dong,
                           place_no1, place_no2, col21, order_memo, pay_kind, pos_x, pos_y)
    VALUES (p_company_id, left(COALESCE(p_name, ''), 39), left(COALESCE(p_tel, ''), 39),
            left(COALESCE(p_tel2, ''), 39), left(COALESCE(p_dept, ''), 39), left(COALESCE(p_manager, ''), 39),
            left(COALESCE(p_dest_hint, ''), 39), left(COALESCE(p_dong, ''), 39), p_code1, p_code2,
            left(COALESCE(p_map, ''), 2047), left(COALESCE(p_remark, ''), 2047),
            CASE WHEN p_pay_kind BETWEEN 0 AND 5 THEN p_pay_kind ELSE 0 END, p_x, p_y)
    RETURNING customer_id INTO v_id;
    RETURN v_id;
EXCEPTION WHEN OTHERS THEN
    PERFORM corv_reraise_plain(SQLSTATE, SQLERRM);
END $$;

CREATE OR REPLACE FUNCTION ca_SetCustomerInfo10(
    p_customer_id integer, p_company_id integer, p_name text, p_zero1 integer, p_tel text,
    p_tel2 text, p_zero2 integer, p_dept text, p_manager text, p_dest_hint text, p_dong text,
    p_code1 integer, p_code2 integer, p_map text, p_remark text, p_pay_kind integer,
    p_one1 integer, p_one2 integer, p_empty1 text, p_empty2 text, p_zero3 integer,
    p_x integer, p_y integer, p_empty3 text)
RETURNS integer
LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company_id);
    SELECT ca_SetCustomerInfo10(p_customer_id, p_company_id, p_name, p_zero1, p_tel, p_tel2, p_zero2,
                                p_dept, p_manager, p_dest_hint, p_dong, p_code1, p_code2, p_map, p_remark,
                                p_pay_kind, p_one1, p_one2, p_empty1, p_empty2, p_zero3, p_x, p_y)
$$;
GRANT EXECUTE ON FUNCTION ca_SetCustomerInfo10(integer, integer, text, integer, text, text, integer, text, text,
    text, text, integer, integer, text, text, integer, integer, integer, text, text, integer, integer, integer)
    TO corvantis;
GRANT EXECUTE ON FUNCTION ca_SetCustomerInfo10(integer, integer, text, integer, text, text, integer, text, text,
    text, text, integer, integer, text, text, integer, integer, integer, text, text, integer, integer, integer, text)
    TO corvantis;
