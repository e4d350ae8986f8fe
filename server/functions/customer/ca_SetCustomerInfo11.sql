-- The customer record dialog's save: arguments 1 to 42 and the province and
-- district (51, 52) are those of the panel's 44-argument save, which does
-- the work; then the tax-invoice data (43 to 50) is stored, and a customer
-- that this call registered is booked to the session's operator. The
-- customer's id, or 0 when nothing was saved; a company of another head
-- office is refused.
CREATE OR REPLACE FUNCTION ca_SetCustomerInfo11(
    p_customer_id integer, p_company_id integer, p_name text, p_customer_no integer, p_main_tel text,
    p_tel2 text, p_biz_id integer, p_dept text, p_manager text, p_address text, p_dong text,
    p_lot_main integer, p_lot_sub integer, p_map text, p_summary text, p_pay_kind integer,
    p_no_dispatch_sms integer, p_no_done_sms integer, p_web_id text, p_web_pwd text, p_rights integer,
    p_x integer, p_y integer, p_tel text, p_fax text, p_memo text, p_mobile text, p_email text,
    p_distance_fare integer, p_price_type integer, p_dong_code integer, p_discount_base integer,
    p_discount integer, p_discount_unit integer, p_car_kind integer, p_mileage_base integer,
    p_mileage_amount integer, p_mileage_unit integer, p_biz_mileage integer, p_mileage_pay_kinds integer,
    p_user integer, p_dept_id integer, p_tax_reg_no text, p_tax_biz_type text, p_tax_biz_item text,
    p_tax_company text, p_tax_owner text, p_tax_email text, p_tax_mobile text, p_tax_address text,
    p_sido text, p_gugun text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company_id);
    v_id integer;
BEGIN
    v_id := ca_SetCustomerInfo10(p_customer_id, p_company_id, p_name, p_customer_no, p_main_tel, p_tel2,
                                 p_biz_id, p_dept, p_manager, p_address, p_dong, p_lot_main, p_lot_sub, p_map,
                                 p_summary, p_pay_kind, p_no_dispatch_sms, p_no_done_sms, p_web_id, p_web_pwd,
                                 p_rights, p_x, p_y, p_tel, p_fax, p_memo, p_mobile, p_email, p_distance_fare,
                                 p_price_type, p_dong_code, p_discount_base, p_discount, p_discount_unit,
                                 p_car_kind, p_mileage_base, p_mileage_amount, p_mileage_unit, p_biz_mileage,
                                 p_mileage_pay_kinds, p_user, p_dept_id, p_sido, p_gugun);
    IF COALESCE(v_id, 0) < 1 THEN
        RETURN 0;
    END IF;
    UPDATE customers c SET
        tax_reg_no = corv_fit(COALESCE(p_tax_reg_no, ''), 39), tax_biz_type = corv_fit(COALESCE(p_tax_biz_type, ''), 39),
        tax_biz_item = corv_fit(COALESCE(p_tax_biz_item, ''), 39), tax_company = corv_fit(COALESCE(p_tax_company, ''), 39),
        tax_owner = corv_fit(COALESCE(p_tax_owner, ''), 39), tax_email = corv_fit(COALESCE(p_tax_email, ''), 39),
        tax_mobile = corv_fit(COALESCE(p_tax_mobile, ''), 39), tax_address = corv_fit(COALESCE(p_tax_address, ''), 2047),
        registered_by = CASE WHEN p_customer_id = 0 THEN r.user_id ELSE c.registered_by END
     WHERE c.customer_id = v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCustomerInfo11(integer, integer, text, integer, text, text, integer, text, text,
    text, text, integer, integer, text, text, integer, integer, integer, text, text, integer, integer, integer,
    text, text, text, text, text, integer, integer, integer, integer, integer, integer, integer, integer, integer,
    integer, integer, integer, integer, integer, text, text, text, text, text, text, text, text, text, text)
    TO corvantis;
