-- The settlement report of one business client of the session's head office
-- (see corv_biz_settlement); '전체' is every department. Only an operator
-- with the right 고객관리 reads it.
CREATE OR REPLACE FUNCTION ca_ReportCustomerGroupDtail6(p_biz integer, p_from integer, p_to integer, p_dept text,
                                                        p_cash integer, p_credit integer)
RETURNS SETOF corv_biz_settlement_row
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    v_company integer := corv_check_biz_client(p_biz);
    v_from timestamp;
    v_to timestamp;
    v_moving boolean;
BEGIN
    IF NOT corv_has_customer_admin() THEN
        PERFORM corv_session_refuse('the operator logged in has no right to manage customers');
    END IF;
    IF v_company = 0 THEN
        RETURN;
    END IF;
    SELECT r.v_from, r.v_to INTO v_from, v_to FROM corv_day_range(p_from, p_to) r;
    v_moving := corv_orders_moving();
    RETURN QUERY SELECT * FROM corv_biz_settlement(v_company, p_biz, v_from, v_to, p_dept, p_cash, p_credit, 39, v_moving);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportCustomerGroupDtail6(integer, integer, integer, text, integer, integer) TO corvantis;
