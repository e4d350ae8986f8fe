-- Assigns a salesman of the session's head office to a customer of it, or
-- with 0 releases it: 1 when done, 0 for an unknown customer or salesman;
-- a customer or salesman of another head office is refused. Booked to the
-- session's operator.
CREATE OR REPLACE FUNCTION ca_SetSalesman(p_customer_id integer, p_salesman integer, p_user integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_name text;
BEGIN
    IF corv_customer_own(p_customer_id) IS NULL THEN
        RETURN 0;
    END IF;
    IF COALESCE(p_salesman, 0) <> 0 THEN
        IF corv_salesman_own(p_salesman) IS NULL THEN
            RETURN 0;
        END IF;
        SELECT s.name INTO v_name FROM salesmen s WHERE s.salesman_id = p_salesman;
        IF v_name IS NULL THEN
            RETURN 0;
        END IF;
    END IF;
    UPDATE customers c
       SET salesman_id = COALESCE(p_salesman, 0), salesman_name = left(COALESCE(v_name, ''), 39),
           saved_by = r.user_id
     WHERE c.customer_id = p_customer_id;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetSalesman(integer, integer, integer) TO corvantis;
