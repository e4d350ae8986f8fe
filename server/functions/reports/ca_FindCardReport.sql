-- The card payments of the orders of the session's head office's companies
-- in call centre p_center (which must be of that office), newest first:
-- payment id, order id, amount, the order's customer (blank for a company
-- that is not one of p_company's own), "승인" or "취소", the transaction
-- id and the time of the approval or cancellation ("yyyy-mm-dd hh:mi:ss").
CREATE OR REPLACE FUNCTION ca_FindCardReport(p_company integer, p_center integer)
RETURNS TABLE (payment_id integer, order_id integer, amount integer, customer_name varchar(39),
               result varchar(39), tid varchar(39), approved_at varchar(39))
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_own integer[] := corv_order_own_companies(p_company);
    v_companies integer[];
BEGIN
    PERFORM corv_check_center(p_center);
    v_companies := ARRAY(SELECT c.company_id FROM companies c
                          WHERE c.parent_code = r.parent_code AND c.center_code = p_center);
    RETURN QUERY
    SELECT p.payment_id, p.order_id, p.amount,
           CASE WHEN o.company_id = ANY (v_own) THEN left(o.customer_name, 39) ELSE '' END::varchar(39),
           (CASE WHEN p.result = 200 THEN '취소' ELSE '승인' END)::varchar(39), p.tid,
           to_char(CASE WHEN p.result = 200 THEN COALESCE(p.cancelled_at, p.paid_at) ELSE p.paid_at END,
                   'YYYY-MM-DD HH24:MI:SS')::varchar(39)
      FROM tbCardPayment p
      JOIN past_orders o ON o.order_id = p.order_id
     WHERE o.company_id = ANY (v_companies)
     ORDER BY p.paid_at DESC, p.payment_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_FindCardReport(integer, integer) TO corvantis;
