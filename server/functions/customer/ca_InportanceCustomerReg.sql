-- Registers an important place as a customer of the place's company and
-- marks the place, in one transaction: the new customer's id; 0 when the
-- place is unknown or already registered.
CREATE OR REPLACE FUNCTION ca_InportanceCustomerReg(p_place integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    p customer_important_places;
    v_company integer;
    v_id integer;
BEGIN
    IF corv_place_own(p_place) IS NULL THEN
        RETURN 0;
    END IF;
    SELECT * INTO p FROM customer_important_places x WHERE x.place_id = p_place FOR UPDATE;
    IF p.registered_customer <> 0 THEN
        RETURN 0;
    END IF;
    SELECT c.company_id INTO v_company FROM customers c WHERE c.customer_id = p.customer_id;
    INSERT INTO customers (company_id, name, tel, tel2, base_dong, dept, manager, col21, pos_x, pos_y, saved_by)
    VALUES (v_company, left(p.name, 39), left(p.phone, 39), left(p.phone2, 39), left(p.dong, 39),
            left(p.dept, 39), left(p.contact, 39), left(p.address, 2047), p.pos_x, p.pos_y, r.user_id)
    RETURNING customer_id INTO v_id;
    UPDATE customer_important_places SET registered_customer = v_id WHERE place_id = p_place;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_InportanceCustomerReg(integer) TO corvantis;
