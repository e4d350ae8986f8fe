-- Orders per hour band of receipt: every customer of the company with
-- completed orders received on the days from p_first to p_last (yyyymmdd,
-- both whole), with its counts before 09, at 09 … 17 and from 18 on.
CREATE OR REPLACE FUNCTION ca_ReportCustomerTime2(p_company integer, p_first integer, p_last integer)
RETURNS TABLE (name text, tel text, company_id integer, kind integer, grp integer, h00 integer, h09 integer,
               h10 integer, h11 integer, h12 integer, h13 integer, h14 integer, h15 integer, h16 integer,
               h17 integer, h18 integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_check_customer_search(p_company);
BEGIN
    RETURN QUERY
        WITH per AS (
            SELECT o.customer_id, count(*) FILTER (WHERE o.b = 0)::integer AS n0,
                   count(*) FILTER (WHERE o.b = 1)::integer AS n1,
                   count(*) FILTER (WHERE o.b = 2)::integer AS n2,
                   count(*) FILTER (WHERE o.b = 3)::integer AS n3,
                   count(*) FILTER (WHERE o.b = 4)::integer AS n4,
                   count(*) FILTER (WHERE o.b = 5)::integer AS n5,
                   count(*) FILTER (WHERE o.b = 6)::integer AS n6,
                   count(*) FILTER (WHERE o.b = 7)::integer AS n7,
                   count(*) FILTER (WHERE o.b = 8)::integer AS n8,
                   count(*) FILTER (WHERE o.b = 9)::integer AS n9,
                   count(*) FILTER (WHERE o.b = 10)::integer AS n10
              FROM (SELECT x.customer_id, LEAST(GREATEST(extract(hour FROM x.dt_register)::integer - 8, 0), 10) AS b
                      FROM corv_customer_orders(p_company, p_first, p_last) x) o
             GROUP BY o.customer_id
        )
        SELECT c.name::text, c.tel::text, c.company_id, (c.corporate <> 0)::integer, c.col24,
               p.n0, p.n1, p.n2, p.n3, p.n4, p.n5, p.n6, p.n7, p.n8, p.n9, p.n10
          FROM per p JOIN customers c ON c.customer_id = p.customer_id
         ORDER BY c.name, c.customer_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportCustomerTime2(integer, integer, integer) TO corvantis;
