-- A customer's (business flag 0) or business client's (1) mileage balance,
-- phone, department (a client's contact) and name; no row for an unknown id.
CREATE OR REPLACE FUNCTION ca_GetCustomerData(p_id integer, p_biz integer)
RETURNS TABLE (balance integer, phone text, department text, name text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF NOT corv_check_mileage_owner(r, p_biz, p_id) THEN
        RETURN;
    END IF;
    IF p_biz = 1 THEN
        RETURN QUERY SELECT b.mileage, b.tel::text, b.manager::text, b.name::text
                       FROM biz_clients b WHERE b.biz_id = p_id;
    ELSE
        RETURN QUERY SELECT c.mileage, c.tel::text, c.dept::text, c.name::text
                       FROM customers c WHERE c.customer_id = p_id;
    END IF;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCustomerData(integer, integer) TO corvantis;
