-- Orders per weekday: every customer of the company with completed orders
-- received on the days from p_first to p_last (yyyymmdd, both whole), with
-- its counts from Sunday to Saturday. Kind 0 individual, 1 shop; the group
-- is the customer's business client (0 none).
CREATE OR REPLACE FUNCTION ca_ReportCustomerDW1(p_company integer, p_first integer, p_last integer)
RETURNS TABLE (name text, tel text, company_id integer, kind integer, grp integer, sun integer, mon integer,
               tue integer, wed integer, thu integer, fri integer, sat integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    r session_backends := corv_check_customer_search(p_company);
BEGIN
    RETURN QUERY
        WITH per AS (
            SELECT o.customer_id, count(*) FILTER (WHERE o.d = 0)::integer AS n0, count(*) FILTER (WHERE o.d = 1)::integer AS n1, count(*) FILTER (WHERE o.d = 2)::integer AS n2, count(*) FILTER (WHERE o.d = 3)::integer AS n3, count(*) FILTER (WHERE o.d = 4)::integer AS n4, count(*) FILTER (WHERE o.d = 5)::integer AS n5, count(*) FILTER (WHERE o.d = 6)::integer AS n6
              FROM (SELECT x.customer_id, extract(dow FROM x.dt_register)::integer AS d
                      FROM corv_customer_orders(p_company, p_first, p_last) x) o
             GROUP BY o.customer_id
        )
        SELECT c.name::text, c.tel::text, c.company_id, (c.corporate <> 0)::integer, c.col24, p.n0, p.n1, p.n2, p.n3, p.n4, p.n5, p.n6
          FROM per p JOIN customers c ON c.customer_id = p.customer_id
         ORDER BY c.name, c.customer_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_ReportCustomerDW1(integer, integer, integer) TO corvantis;
