-- One customer as the orderer of the order window: name, contact person,
-- department, phone, dong, address, position, the standing fare adjustment
-- and four further numbers (use count, mileage, business client, payment
-- kind). A customer of another head office gives no row.
CREATE OR REPLACE FUNCTION ca_SCustomerCuTelEx1(p_customer integer)
RETURNS TABLE (name text, manager text, dept text, tel text, base_dong text, address text,
               pos_x integer, pos_y integer, fare_adjust integer, done_count integer, mileage integer,
               biz_id integer, pay_kind integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN QUERY
    SELECT c.name::text, c.manager::text, c.dept::text, left(c.tel, 19)::text, c.base_dong::text,
           c.address::text, c.pos_x, c.pos_y, c.fare_adjust, c.done_count::integer, c.mileage, c.col24,
           c.pay_kind
      FROM customers c JOIN companies co ON co.company_id = c.company_id
     WHERE c.customer_id = p_customer AND co.parent_code = v_session.parent_code;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SCustomerCuTelEx1(integer) TO corvantis;
