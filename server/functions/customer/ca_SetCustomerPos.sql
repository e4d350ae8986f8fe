-- Stores a customer's map position and district; 1 when the customer of
-- that company was found, else 0.
CREATE OR REPLACE FUNCTION ca_SetCustomerPos(
    p_customer_id integer, p_company_id integer, p_x integer, p_y integer,
    p_dong_id integer, p_operator_id integer, p_dong text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company_id);
BEGIN
    UPDATE customers SET pos_x = p_x, pos_y = p_y, base_dong = COALESCE(p_dong, ''), col34 = p_dong_id
     WHERE customer_id = p_customer_id AND company_id = p_company_id;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCustomerPos(integer, integer, integer, integer, integer, integer, text) TO corvantis;
