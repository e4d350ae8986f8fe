-- The settlement report of every business client of a company of the
-- session's head office (see corv_biz_settlement); the rider's terminal
-- number is cut to 19 characters. Only an operator with the right 고객관리
-- reads it.
CREATE OR REPLACE FUNCTION ca_ReportCustomerGroupDtail7(p_company integer, p_from integer, p_to integer,
                                                        p_cash integer, p_credit integer)
RETURNS SETOF corv_biz_settlement_row
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan SET jit = off AS $$
BEGIN
DECLARE
    v_from timestamp;
    v_to timestamp;
    v_moving boolean;
BEGIN
    PERFORM corv_check_customer_search(p_company);
    SELECT r.v_from, r.v_to INTO v_from, v_to FROM corv_day_range(p_from, p_to) r;
    v_moving := corv_orders_moving();
    RETURN QUERY SELECT * FROM corv_biz_settlement(p_company, 0, v_from, v_to, '전체', p_cash, p_credit, 19, v_moving);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportCustomerGroupDtail7(integer, integer, integer, integer, integer) TO corvantis;
