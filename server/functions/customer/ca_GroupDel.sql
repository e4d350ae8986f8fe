-- Deletes a business client of the session's head office; its member
-- customers go back to no client ("미지정") and its departments go with it.
-- 1 deleted, -1 no such client; another head office's client is refused.
CREATE OR REPLACE FUNCTION ca_GroupDel(p_biz integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_company integer;
BEGIN
    IF NOT corv_has_customer_admin() THEN
        PERFORM corv_session_refuse('the operator logged in has no right to manage customers');
    END IF;
    -- Another office's client is refused before it is locked.
    SELECT b.company_id INTO v_company FROM biz_clients b WHERE b.biz_id = p_biz;
    IF v_company IS NULL THEN
        RETURN -1;
    END IF;
    PERFORM corv_check_own_company(v_company);
    SELECT b.company_id INTO v_company FROM biz_clients b WHERE b.biz_id = p_biz FOR UPDATE;
    PERFORM corv_check_own_company(v_company);
    UPDATE customers c SET col24 = 0, biz_name = '', dept_id = 0, dept = '', saved_by = r.user_id
     WHERE c.col24 = p_biz;
    DELETE FROM biz_departments d WHERE d.biz_id = p_biz;
    DELETE FROM biz_clients b WHERE b.biz_id = p_biz;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GroupDel(integer) TO corvantis;
