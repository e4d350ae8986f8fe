-- The member customers of a business client of the company, by name.
-- Columns: id, name, phone, department, contact, payment kind as text, memo.
CREATE OR REPLACE FUNCTION ca_BizCustomerLoad(p_company integer, p_biz integer)
RETURNS TABLE (customer_id integer, name text, tel text, dept text, manager text, pay_kind text, memo text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT c.customer_id, c.name::text, c.tel::text, c.dept::text, c.manager::text,
           (ARRAY['현금', '신용', '전자', '장부', '송금', '카드'])[c.pay_kind + 1], left(c.memo, 1023)
      FROM customers c
      JOIN biz_clients b ON b.biz_id = c.col24
      JOIN companies cc ON cc.company_id = c.company_id
      JOIN companies bc ON bc.company_id = b.company_id
     WHERE c.col24 = p_biz AND p_biz > 0 AND b.company_id = p_company AND cc.parent_code = bc.parent_code
     ORDER BY c.name, c.customer_id
$$;
GRANT EXECUTE ON FUNCTION ca_BizCustomerLoad(integer, integer) TO corvantis;
