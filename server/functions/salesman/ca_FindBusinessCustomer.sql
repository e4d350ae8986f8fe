-- The customers of one salesman, of the session's head office, by name:
-- columns 1-33 of the customer search's row (the internet password,
-- column 31, is always empty). An unknown salesman gives no rows; a
-- salesman of another head office is refused.
CREATE OR REPLACE FUNCTION ca_FindBusinessCustomer(p_salesman integer)
RETURNS TABLE (
    customer_id integer, name text, tel text, base_dong text, col6 text, address text,
    corporate smallint, done_count integer, mileage integer, col12 boolean,
    first_use timestamp, last_use timestamp, order_memo text, col16 text, manager_tel text,
    biz_name text, col17 integer, registered timestamp, col21 text, memo text,
    pos_x integer, pos_y integer, no_baecha_happycall boolean, no_done_happycall boolean, col20 boolean,
    biz_id integer, dept text, pay_kind integer, manager text, web_id text, web_pwd text,
    mobile text, salesman text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF corv_salesman_own(p_salesman) IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT x.customer_id, x.name, x.tel, x.base_dong, x.col6, x.address, x.corporate, x.done_count, x.mileage,
           x.col12, x.first_use, x.last_use, x.order_memo, x.col16, x.manager_tel, x.biz_name, x.col17,
           x.registered, x.col21, x.memo, x.pos_x, x.pos_y, x.no_baecha_happycall, x.no_done_happycall,
           x.col20, x.biz_id, x.dept, x.pay_kind, x.manager, x.web_id, ''::text, x.mobile, x.salesman
      FROM customers c
      JOIN companies co ON co.company_id = c.company_id
     CROSS JOIN LATERAL corv_customer_list_row(c) x
     WHERE c.salesman_id = p_salesman AND co.parent_code = r.parent_code
     ORDER BY c.name, c.customer_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_FindBusinessCustomer(integer) TO corvantis;
