-- Saves the orderer of a new order as a customer of the receiving company and
-- returns its id; an id above 0 is returned as it is when that customer
-- exists, 0 otherwise. The 24-argument form differs only by an empty text.
-- A text longer than its column is refused (corv_fit), never cut: the order
-- window names such a text before it saves (its district text, for one, may
-- be wider than the customer's base dong).
CREATE OR REPLACE FUNCTION ca_SetCustomerInfo10(
    p_customer_id integer, p_company_id integer, p_name text, p_zero1 integer, p_tel text,
    p_tel2 text, p_zero2 integer, p_dept text, p_manager text, p_dest_hint text, p_dong text,
    p_code1 integer, p_code2 integer, p_map text, p_remark text, p_pay_kind integer,
    p_one1 integer, p_one2 integer, p_empty1 text, p_empty2 text, p_zero3 integer,
    p_x integer, p_y integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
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
    VALUES (p_company_id, corv_fit(COALESCE(p_name, ''), 39), corv_fit(COALESCE(p_tel, ''), 39),
            corv_fit(COALESCE(p_tel2, ''), 39), corv_fit(COALESCE(p_dept, ''), 39), corv_fit(COALESCE(p_manager, ''), 39),
            corv_fit(COALESCE(p_dest_hint, ''), 39), corv_fit(COALESCE(p_dong, ''), 39), p_code1, p_code2,
            corv_fit(COALESCE(p_map, ''), 2047), corv_fit(COALESCE(p_remark, ''), 2047),
            CASE WHEN p_pay_kind BETWEEN 0 AND 5 THEN p_pay_kind ELSE 0 END, p_x, p_y)
    RETURNING customer_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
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

-- The customer panel's save of the whole record: id 0 inserts a customer of
-- the company, another id updates that customer; the customer's id, or 0
-- when nothing was saved (an unknown customer or company, a login id taken
-- by another customer). The business client's name is taken from the
-- client's row (0 and an empty name for none, or one of another head
-- office). An empty password keeps the stored one; a typed one is stored as
-- a hash. Booked to the session's operator (argument 41 is not trusted).
CREATE OR REPLACE FUNCTION ca_SetCustomerInfo10(
    p_customer_id integer, p_company_id integer, p_name text, p_customer_no integer, p_main_tel text,
    p_tel2 text, p_biz_id integer, p_dept text, p_manager text, p_address text, p_dong text,
    p_lot_main integer, p_lot_sub integer, p_map text, p_summary text, p_pay_kind integer,
    p_no_dispatch_sms integer, p_no_done_sms integer, p_web_id text, p_web_pwd text, p_rights integer,
    p_x integer, p_y integer, p_tel text, p_fax text, p_memo text, p_mobile text, p_email text,
    p_distance_fare integer, p_price_type integer, p_dong_code integer, p_discount_base integer,
    p_discount integer, p_discount_unit integer, p_car_kind integer, p_mileage_base integer,
    p_mileage_amount integer, p_mileage_unit integer, p_biz_mileage integer, p_mileage_pay_kinds integer,
    p_user integer, p_dept_id integer, p_sido text, p_gugun text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company_id);
    v_id integer;
    v_biz integer := 0;
    v_biz_name text := '';
    v_web_id text := corv_fit(btrim(COALESCE(p_web_id, '')), 39);
    v_hash text;
BEGIN
    IF p_customer_id <> 0 AND corv_customer_own(p_customer_id) IS NULL THEN
        RETURN 0;
    END IF;
    IF COALESCE(p_biz_id, 0) > 0 THEN
        SELECT b.biz_id, b.name INTO v_biz, v_biz_name
          FROM biz_clients b JOIN companies co ON co.company_id = b.company_id
         WHERE b.biz_id = p_biz_id AND co.parent_code = r.parent_code;
        v_biz := COALESCE(v_biz, 0);
        v_biz_name := COALESCE(v_biz_name, '');
    END IF;
    IF v_web_id <> '' AND EXISTS (SELECT 1 FROM customers c WHERE lower(c.web_id) = lower(v_web_id)
                                                            AND c.customer_id <> p_customer_id) THEN
        RETURN 0;
    END IF;
    IF COALESCE(p_web_pwd, '') <> '' THEN
        v_hash := corv_password_hash(p_web_pwd);
    END IF;
    IF p_customer_id = 0 THEN
        INSERT INTO customers (company_id, name) VALUES (p_company_id, '') RETURNING customer_id INTO v_id;
    ELSE
        v_id := p_customer_id;
    END IF;
    UPDATE customers c SET
        company_id = p_company_id, name = corv_fit(COALESCE(p_name, ''), 39), customer_no = COALESCE(p_customer_no, 0),
        tel = corv_fit(COALESCE(p_main_tel, ''), 19), tel2 = corv_fit(COALESCE(p_tel2, ''), 19),
        col24 = v_biz, biz_name = left(v_biz_name, 39), dept = corv_fit(COALESCE(p_dept, ''), 39),
        manager = corv_fit(COALESCE(p_manager, ''), 39), address = corv_fit(COALESCE(p_address, ''), 2047),
        base_dong = corv_fit(COALESCE(p_dong, ''), 39), place_no1 = COALESCE(p_lot_main, 0),
        place_no2 = COALESCE(p_lot_sub, 0), col21 = corv_fit(COALESCE(p_map, ''), 511),
        order_memo = corv_fit(COALESCE(p_summary, ''), 2047),
        pay_kind = CASE WHEN p_pay_kind BETWEEN 0 AND 5 THEN p_pay_kind ELSE 0 END,
        no_baecha_happycall = COALESCE(p_no_dispatch_sms, 0) <> 0,
        no_done_happycall = COALESCE(p_no_done_sms, 0) <> 0,
        web_id = v_web_id, web_pwd_hash = COALESCE(v_hash, c.web_pwd_hash),
        rights = CASE WHEN p_rights BETWEEN 0 AND 2 THEN p_rights ELSE 0 END,
        pos_x = COALESCE(p_x, 0), pos_y = COALESCE(p_y, 0), tel_plain = corv_fit(COALESCE(p_tel, ''), 19),
        fax = corv_fit(COALESCE(p_fax, ''), 19), memo = corv_fit(COALESCE(p_memo, ''), 2047),
        mobile = corv_fit(COALESCE(p_mobile, ''), 19), email = corv_fit(COALESCE(p_email, ''), 511),
        distance_fare = COALESCE(p_distance_fare, 0), price_type = COALESCE(p_price_type, -1),
        dong_code = COALESCE(p_dong_code, 0), discount_base = COALESCE(p_discount_base, 0),
        discount = COALESCE(p_discount, 0), discount_unit = COALESCE(p_discount_unit, 1),
        car_kind = CASE WHEN p_car_kind BETWEEN 0 AND 5 THEN p_car_kind ELSE -1 END,
        mileage_base = COALESCE(p_mileage_base, 0), mileage_amount = COALESCE(p_mileage_amount, 0),
        mileage_unit = COALESCE(p_mileage_unit, 0), biz_mileage = COALESCE(p_biz_mileage, 0),
        mileage_pay_kinds = COALESCE(p_mileage_pay_kinds, 0), dept_id = COALESCE(p_dept_id, 0),
        sido = corv_fit(COALESCE(p_sido, ''), 39), gugun = corv_fit(COALESCE(p_gugun, ''), 39), saved_by = r.user_id
     WHERE c.customer_id = v_id;
    RETURN v_id;
END;
EXCEPTION
    WHEN unique_violation THEN
        RETURN 0; -- the login id was taken meanwhile
    WHEN OTHERS OR query_canceled THEN
        RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCustomerInfo10(integer, integer, text, integer, text, text, integer, text, text,
    text, text, integer, integer, text, text, integer, integer, integer, text, text, integer, integer, integer,
    text, text, text, text, text, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, text, text) TO corvantis;
