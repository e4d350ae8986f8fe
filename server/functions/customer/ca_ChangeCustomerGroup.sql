-- Moves a customer into a business client, both of the session's head
-- office; a customer that changes client leaves its old department. 1 when
-- moved, 0 for an unknown customer or client.
CREATE OR REPLACE FUNCTION ca_ChangeCustomerGroup(p_biz integer, p_customer integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_name text;
BEGIN
    IF corv_customer_own(p_customer) IS NULL THEN
        RETURN 0;
    END IF;
    SELECT b.name INTO v_name
      FROM biz_clients b JOIN companies co ON co.company_id = b.company_id
     WHERE b.biz_id = p_biz AND co.parent_code = r.parent_code;
    IF v_name IS NULL THEN
        RETURN 0;
    END IF;
    UPDATE customers c SET
        dept_id = CASE WHEN c.col24 = p_biz THEN c.dept_id ELSE 0 END,
        dept = CASE WHEN c.col24 = p_biz THEN c.dept ELSE '' END,
        col24 = p_biz, biz_name = left(v_name, 39), saved_by = r.user_id
     WHERE c.customer_id = p_customer;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ChangeCustomerGroup(integer, integer) TO corvantis;
