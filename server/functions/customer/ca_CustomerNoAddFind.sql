-- The customers of a company without an address (blank or empty), by name;
-- columns 1-33 of the full customer row.
CREATE OR REPLACE FUNCTION ca_CustomerNoAddFind(p_company integer)
RETURNS TABLE (
    customer_id integer, name text, tel text, base_dong text, col6 text, address text,
    corporate smallint, done_count integer, mileage integer, col12 boolean,
    first_use timestamp, last_use timestamp, order_memo text, col16 text, manager_tel text,
    biz_name text, col17 integer, registered timestamp, col21 text, memo text,
    pos_x integer, pos_y integer, no_baecha_happycall boolean, no_done_happycall boolean, col20 boolean,
    biz_id integer, dept text, pay_kind integer, manager text, web_id text, web_pwd text,
    mobile text, salesman text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_customer_search(p_company);
    SELECT r.customer_id, r.name, r.tel, r.base_dong, r.col6, r.address, r.corporate, r.done_count, r.mileage,
           r.col12, r.first_use, r.last_use, r.order_memo, r.col16, r.manager_tel, r.biz_name, r.col17,
           r.registered, r.col21, r.memo, r.pos_x, r.pos_y, r.no_baecha_happycall, r.no_done_happycall,
           r.col20, r.biz_id, r.dept, r.pay_kind, r.manager, r.web_id, r.web_pwd, r.mobile, r.salesman
      FROM customers c CROSS JOIN LATERAL corv_customer_list_row(c) r
     WHERE c.company_id = p_company AND btrim(c.address) = ''
     ORDER BY c.name, c.customer_id
$$;
GRANT EXECUTE ON FUNCTION ca_CustomerNoAddFind(integer) TO corvantis;
