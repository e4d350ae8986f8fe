-- The customers of a company whose name holds the text, for moving them
-- into a business client. An empty text (or one longer than any name)
-- finds nobody. Columns: id, name, phone, business client, base dong,
-- address, department.
CREATE OR REPLACE FUNCTION ca_GetCustomerInfo2(p_text text, p_company integer, p_biz integer)
RETURNS TABLE (customer_id integer, name text, tel text, biz_name text, base_dong text, address text,
               dept text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT c.customer_id, c.name::text, c.tel::text, c.biz_name::text, c.base_dong::text, left(c.address, 1023),
           c.dept::text
      FROM customers c
     WHERE c.company_id = p_company
       AND btrim(COALESCE(p_text, '')) <> ''
       AND c.name ILIKE corv_search_pattern(btrim(p_text), 39)
     ORDER BY c.name, c.customer_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetCustomerInfo2(text, integer, integer) TO corvantis;
