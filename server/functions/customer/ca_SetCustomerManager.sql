-- Copies the business client's fields that the flags mark onto one customer
-- of the session's head office: discount kind and value, discount
-- threshold, payment kind, the address (with its lot numbers, dong, dong
-- code and position), directions, memo, remarks. Booked to the session's
-- operator, which p_user must be. 1 when the customer was changed, else 0.
CREATE OR REPLACE FUNCTION ca_SetCustomerManager(
    p_customer integer, p_set_discount_kind integer, p_set_discount_base integer, p_set_trade_kind integer,
    p_set_address integer, p_set_map integer, p_set_memo integer, p_set_summary integer,
    p_discount_kind integer, p_discount integer, p_discount_base integer, p_trade_kind integer,
    p_dong_code integer, p_x integer, p_y integer, p_lot_main integer, p_lot_sub integer, p_lot_dong text,
    p_address text, p_map text, p_memo text, p_summary text, p_user integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_kind boolean := COALESCE(p_set_discount_kind, 0) <> 0;
    v_base boolean := COALESCE(p_set_discount_base, 0) <> 0;
    v_trade boolean := COALESCE(p_set_trade_kind, 0) <> 0;
    v_addr boolean := COALESCE(p_set_address, 0) <> 0;
    v_map boolean := COALESCE(p_set_map, 0) <> 0;
    v_memo boolean := COALESCE(p_set_memo, 0) <> 0;
    v_summary boolean := COALESCE(p_set_summary, 0) <> 0;
BEGIN
    PERFORM corv_check_operator(p_user);
    IF corv_customer_own(p_customer) IS NULL THEN
        RETURN 0;
    END IF;
    UPDATE customers c SET
        discount_unit = CASE WHEN v_kind THEN CASE WHEN p_discount_kind = 1 THEN 1 ELSE 0 END ELSE c.discount_unit END,
        discount = CASE WHEN v_kind THEN COALESCE(p_discount, 0) ELSE c.discount END,
        discount_base = CASE WHEN v_base THEN COALESCE(p_discount_base, 0) ELSE c.discount_base END,
        pay_kind = CASE WHEN v_trade AND p_trade_kind BETWEEN 0 AND 5 THEN p_trade_kind ELSE c.pay_kind END,
        address = CASE WHEN v_addr THEN corv_fit(COALESCE(p_address, ''), 2047) ELSE c.address END,
        base_dong = CASE WHEN v_addr THEN corv_fit(COALESCE(p_lot_dong, ''), 39) ELSE c.base_dong END,
        place_no1 = CASE WHEN v_addr THEN COALESCE(p_lot_main, 0) ELSE c.place_no1 END,
        place_no2 = CASE WHEN v_addr THEN COALESCE(p_lot_sub, 0) ELSE c.place_no2 END,
        dong_code = CASE WHEN v_addr THEN COALESCE(p_dong_code, 0) ELSE c.dong_code END,
        pos_x = CASE WHEN v_addr THEN COALESCE(p_x, 0) ELSE c.pos_x END,
        pos_y = CASE WHEN v_addr THEN COALESCE(p_y, 0) ELSE c.pos_y END,
        col21 = CASE WHEN v_map THEN corv_fit(COALESCE(p_map, ''), 511) ELSE c.col21 END,
        memo = CASE WHEN v_memo THEN corv_fit(COALESCE(p_memo, ''), 2047) ELSE c.memo END,
        order_memo = CASE WHEN v_summary THEN corv_fit(COALESCE(p_summary, ''), 2047) ELSE c.order_memo END,
        saved_by = p_user
     WHERE c.customer_id = p_customer;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCustomerManager(integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, text, text, text,
    text, text, integer) TO corvantis;
