-- Orders per customer: the company's customers whose name holds the word,
-- each with the number and the total fare of its completed orders received
-- on the days from p_first to p_last (yyyymmdd, both whole). The second
-- argument, the operator's company, must be one of the session's head
-- office. Column 1 is the customer's id.
CREATE OR REPLACE FUNCTION ca_GetReportCustomer2(p_company integer, p_own integer, p_first integer,
                                                 p_last integer, p_word text)
RETURNS TABLE (customer_id integer, company_id integer, name text, grp text, manager text, dong text,
               address text, tel text, dept text, order_count integer, amount integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_check_customer_search(p_company);
    v_word text := btrim(COALESCE(p_word, ''));
BEGIN
    PERFORM corv_check_own_company(p_own);
    IF v_word = '' OR length(v_word) > 39 THEN
        RETURN;
    END IF;
    RETURN QUERY
        WITH found AS (
            SELECT c.* FROM customers c
             WHERE c.company_id = p_company AND c.name ILIKE corv_like_contains(v_word)
        ), counted AS (
            SELECT o.customer_id, count(*) AS n, sum(o.total_fare::bigint) AS amount
              FROM corv_customer_orders(p_company, p_first, p_last) o
             WHERE o.customer_id IN (SELECT f.customer_id FROM found f)
             GROUP BY o.customer_id
        )
        SELECT f.customer_id, f.company_id, f.name::text, f.biz_name::text, f.manager::text, f.base_dong::text,
               left(f.address, 39), f.tel::text, f.dept::text,
               COALESCE(k.n, 0)::integer, LEAST(COALESCE(k.amount, 0), 2147483647)::integer
          FROM found f LEFT JOIN counted k ON k.customer_id = f.customer_id
         ORDER BY f.name, f.customer_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetReportCustomer2(integer, integer, integer, integer, text) TO corvantis;
