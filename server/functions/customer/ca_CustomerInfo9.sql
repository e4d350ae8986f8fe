-- One customer's full record, 49 columns in the order the customer panel
-- binds them; no row for an unknown id. The internet password is kept only
-- as a hash and never returned (column 16 is empty). A customer of another
-- head office is refused.
CREATE OR REPLACE FUNCTION ca_CustomerInfo9(p_customer_id integer)
RETURNS TABLE (
    name text, main_tel text, biz_id integer, biz_name text, dept text, manager text, base_dong text,
    lot_main integer, lot_sub integer, map_text text, summary text, pay_kind integer,
    no_dispatch_sms boolean, no_done_sms boolean, web_id text, web_pwd text, rights integer, address text,
    unused text, pos_x integer, pos_y integer, tel2 text, company_id integer, customer_no integer,
    tel text, fax text, memo text, mobile text, registered timestamp, use_count integer, email text,
    distance_fare integer, price_type integer, salesman_id integer, salesman_name text, dong_code integer,
    discount_base integer, discount integer, discount_unit integer, car_kind integer,
    mileage_base integer, mileage_amount integer, mileage_unit integer, biz_mileage integer,
    mileage integer, mileage_pay_kinds integer, dept_id integer, sido text, gugun text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_company integer;
BEGIN
    SELECT c.company_id INTO v_company FROM customers c WHERE c.customer_id = p_customer_id;
    IF v_company IS NULL THEN
        RETURN;
    END IF;
    PERFORM corv_check_company(v_company);
    RETURN QUERY
        SELECT c.name::text, left(c.tel, 19), c.col24, c.biz_name::text, c.dept::text, c.manager::text,
               c.base_dong::text, c.place_no1, c.place_no2, left(c.col21, 511), c.order_memo::text, c.pay_kind,
               c.no_baecha_happycall, c.no_done_happycall, c.web_id::text, ''::text, c.rights, c.address::text,
               ''::text, c.pos_x, c.pos_y, left(c.tel2, 19), c.company_id, c.customer_no,
               left(c.tel_plain, 19), left(c.fax, 19), c.memo::text, left(c.mobile, 19), c.registered::timestamp,
               c.done_count::integer, c.email::text, c.distance_fare, c.price_type, c.salesman_id,
               c.salesman_name::text, c.dong_code, c.discount_base, c.discount, c.discount_unit, c.car_kind,
               c.mileage_base, c.mileage_amount, c.mileage_unit, c.biz_mileage, c.mileage, c.mileage_pay_kinds,
               c.dept_id, c.sido::text, c.gugun::text
          FROM customers c
         WHERE c.customer_id = p_customer_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerInfo9(integer) TO corvantis;
