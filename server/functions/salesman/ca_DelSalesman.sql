-- Deletes a salesman of the session's head office and, in the same
-- transaction, releases the customers that named it: 1; 0 for an unknown
-- salesman. An operator without the settlement right is refused.
CREATE OR REPLACE FUNCTION ca_DelSalesman(p_salesman integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    PERFORM corv_check_right('settlement');
    IF corv_salesman_own(p_salesman) IS NULL THEN
        RETURN 0;
    END IF;
    UPDATE customers c
       SET salesman_id = 0, salesman_name = '', saved_by = r.user_id
      FROM companies co
     WHERE c.salesman_id = p_salesman AND co.company_id = c.company_id AND co.parent_code = r.parent_code;
    DELETE FROM salesmen s WHERE s.salesman_id = p_salesman;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_DelSalesman(integer) TO corvantis;
