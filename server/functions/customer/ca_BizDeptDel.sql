-- Deletes a department of a business client; its customers keep no
-- department (and so no spending limit). The number deleted: 1, or 0 when
-- the department is not one of that business client.
CREATE OR REPLACE FUNCTION ca_BizDeptDel(p_dept integer, p_company integer, p_biz integer, p_user integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_count integer;
BEGIN
    PERFORM corv_check_operator(p_user);
    PERFORM corv_check_own_company(p_company);
    DELETE FROM biz_departments d WHERE d.dept_id = p_dept AND d.company_id = p_company AND d.biz_id = p_biz;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    IF v_count > 0 THEN
        UPDATE customers c SET dept_id = 0 WHERE c.dept_id = p_dept;
    END IF;
    RETURN v_count;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_BizDeptDel(integer, integer, integer, integer) TO corvantis;
