-- Spending-limit check of the customer's department before a save: one row
-- (result, limit, used). Result 0 within the limit or without one, -100
-- when the amount would pass it. Over the limit, the session remembers that
-- the operator was told, so that the save that follows may go over. A
-- customer of another head office is refused.
CREATE OR REPLACE FUNCTION ca_CheckLimitCost(
    p_customer_id integer, p_pay_kind integer, p_amount integer, p_order_id integer)
RETURNS TABLE (result integer, limit_amount integer, used integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_session session_backends := corv_session();
    v_dept integer;
    v_limit integer;
    v_used integer;
BEGIN
    PERFORM corv_check_company(c.company_id) FROM customers c WHERE c.customer_id = p_customer_id;
    PERFORM set_config('corvantis.limit_warned', '', false);
    SELECT d.dept_id, d.limit_amount INTO v_dept, v_limit
      FROM customers c JOIN biz_departments d ON d.dept_id = c.dept_id
     WHERE c.customer_id = p_customer_id;
    IF v_dept IS NULL OR v_limit <= 0 THEN
        RETURN QUERY SELECT 0, COALESCE(v_limit, 0), 0;
        RETURN;
    END IF;
    v_used := corv_dept_limit_used(v_dept, p_order_id);
    IF v_used + p_amount > v_limit THEN
        PERFORM set_config('corvantis.limit_warned', p_customer_id::text, false);
        RETURN QUERY SELECT -100, v_limit, v_used;
    ELSE
        RETURN QUERY SELECT 0, v_limit, v_used;
    END IF;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CheckLimitCost(integer, integer, integer, integer) TO corvantis;
