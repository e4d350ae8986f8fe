-- Every order of the day that an operator of company p_company may see: the
-- orders of its own companies and the orders of other companies that are
-- shared far enough to reach it (corv_order_visible), registered or
-- reserved from today on. Orders
-- of other companies are masked. The return value (read after the rows) is
-- the current send-log id, from which the client's send-log reader starts.
-- The company must be one of the logged-in head office; it is kept for the
-- session, so that the single-order read can tell own orders from others'
-- (ca_GetSOrderByID3). p_user is carried by the call and not used.
DROP FUNCTION IF EXISTS ca_SGetAllOrder11(integer, integer);
CREATE FUNCTION ca_SGetAllOrder11(p_company integer, p_user integer)
RETURNS SETOF order_row_full
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_own_company(p_company);
    v_now timestamp := localtimestamp(0);
    v_today timestamp := date_trunc('day', localtimestamp(0));
    v_own integer[] := corv_order_own_companies(p_company);
BEGIN
    PERFORM corv_session_keep_order_company(p_company);
    PERFORM corv_set_return(corv_send_log_start(p_company));
    RETURN QUERY
    SELECT r.*
      FROM tbOrder o
     CROSS JOIN LATERAL corv_order_mask(o, o.company_id = ANY (v_own)) m
     CROSS JOIN LATERAL corv_order_row_full(m, v_now) r
     WHERE corv_order_visible(o, p_company, v_own)
       AND (o.dt_register >= v_today OR o.dt_reserve >= v_today)
     ORDER BY o.order_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SGetAllOrder11(integer, integer) TO corvantis;
