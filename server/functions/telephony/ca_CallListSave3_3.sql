-- Records a received call against the customer the order window picked for
-- it: the customer's id, name, business client, department and contact
-- person. 1 when recorded; 0 for a call that is not there or not of the
-- logged-in head office, -1 for a customer of another head office (nothing
-- changes). A text longer than its column is refused (corv_fit).
CREATE OR REPLACE FUNCTION ca_CallListSave3_3(p_call integer, p_biz text, p_dept text, p_manager text,
                                              p_name text, p_customer integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    IF COALESCE(p_customer, 0) > 0 AND NOT corv_own_customer(p_customer) THEN
        RETURN -1;
    END IF;
    UPDATE tbCallList l
       SET customer_id = GREATEST(COALESCE(p_customer, 0), 0),
           customer_name = corv_fit(COALESCE(p_name, ''), 39),
           biz_name = corv_fit(COALESCE(p_biz, ''), 39),
           dept_name = corv_fit(COALESCE(p_dept, ''), 39),
           manager = corv_fit(COALESCE(p_manager, ''), 39)
     WHERE l.call_id = p_call
       AND EXISTS (SELECT 1 FROM companies c
                    WHERE c.company_id = l.company_id AND c.parent_code = v_session.parent_code);
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CallListSave3_3(integer, text, text, text, text, integer) TO corvantis;
