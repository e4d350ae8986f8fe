-- A customer's important places: filter 0 its own, 1 those of the customers
-- of its department, 2 those of its business client's customers (a
-- customer without a department or business client sees its own). None for
-- customer 0 or an unknown one; another head office's customer is refused.
CREATE OR REPLACE FUNCTION ca_GetCuInportance(p_customer integer, p_filter integer)
RETURNS TABLE (place_id integer, name text, contact text, dept text, phone text, dong text, address text,
               pos_x integer, pos_y integer, code1 text, code2 text, phone2 text, registered integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    c customers;
BEGIN
    SELECT * INTO c FROM customers x WHERE x.customer_id = p_customer;
    IF c.customer_id IS NULL THEN
        RETURN;
    END IF;
    PERFORM corv_check_own_company(c.company_id);
    RETURN QUERY
        SELECT p.place_id, p.name::text, p.contact::text, p.dept::text, p.phone::text, p.dong::text,
               p.address::text, p.pos_x, p.pos_y, p.code1::text, p.code2::text, p.phone2::text,
               p.registered_customer
          FROM customer_important_places p
          JOIN customers o ON o.customer_id = p.customer_id
          JOIN companies k ON k.company_id = o.company_id AND k.parent_code = r.parent_code
         WHERE CASE
                   WHEN p_filter = 1 AND c.col24 <> 0 AND c.dept_id <> 0
                       THEN o.col24 = c.col24 AND o.dept_id = c.dept_id
                   WHEN p_filter = 2 AND c.col24 <> 0
                       THEN o.col24 = c.col24
                   ELSE p.customer_id = c.customer_id
               END
         ORDER BY p.name, p.place_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCuInportance(integer, integer) TO corvantis;
