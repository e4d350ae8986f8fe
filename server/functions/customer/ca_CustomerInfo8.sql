-- One customer's record as the customer record dialog binds it: the first
-- 47 columns of ca_CustomerInfo9, then the registrant's name, the
-- tax-invoice data (the business address whole) and the province and
-- district. No row for an unknown id; a customer of another head office is
-- refused.
CREATE OR REPLACE FUNCTION ca_CustomerInfo8(p_customer_id integer)
RETURNS TABLE (
    name text, main_tel text, biz_id integer, biz_name text, dept text, manager text, base_dong text,
    lot_main integer, lot_sub integer, map_text text, summary text, pay_kind integer,
    no_dispatch_sms boolean, no_done_sms boolean, web_id text, web_pwd text, rights integer, address text,
    unused text, pos_x integer, pos_y integer, tel2 text, company_id integer, customer_no integer,
    tel text, fax text, memo text, mobile text, registered timestamp, use_count integer, email text,
    distance_fare integer, price_type integer, salesman_id integer, salesman_name text, dong_code integer,
    discount_base integer, discount integer, discount_unit integer, car_kind integer,
    mileage_base integer, mileage_amount integer, mileage_unit integer, biz_mileage integer,
    mileage integer, mileage_pay_kinds integer, dept_id integer, reg_user text, tax_reg_no text,
    tax_company text, tax_biz_type text, tax_biz_item text, tax_owner text, tax_email text,
    tax_mobile text, tax_address text, sido text, gugun text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    RETURN QUERY
        SELECT i.name, i.main_tel, i.biz_id, i.biz_name, i.dept, i.manager, i.base_dong, i.lot_main, i.lot_sub,
               i.map_text, i.summary, i.pay_kind, i.no_dispatch_sms, i.no_done_sms, i.web_id, i.web_pwd,
               i.rights, i.address, i.unused, i.pos_x, i.pos_y, i.tel2, i.company_id, i.customer_no, i.tel,
               i.fax, i.memo, i.mobile, i.registered, i.use_count, i.email, i.distance_fare, i.price_type,
               i.salesman_id, i.salesman_name, i.dong_code, i.discount_base, i.discount, i.discount_unit,
               i.car_kind, i.mileage_base, i.mileage_amount, i.mileage_unit, i.biz_mileage, i.mileage,
               i.mileage_pay_kinds, i.dept_id, COALESCE(o.name, '')::text, c.tax_reg_no::text,
               c.tax_company::text, c.tax_biz_type::text, c.tax_biz_item::text, c.tax_owner::text,
               c.tax_email::text, c.tax_mobile::text, c.tax_address::text, i.sido, i.gugun
          FROM ca_CustomerInfo9(p_customer_id) i
          JOIN customers c ON c.customer_id = p_customer_id
          LEFT JOIN operators o ON o.user_id = c.registered_by;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerInfo8(integer) TO corvantis;
