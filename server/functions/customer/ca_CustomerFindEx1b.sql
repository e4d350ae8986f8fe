-- The customer page's searches by date or count. Periods run from the first
-- date (inclusive) to the second (exclusive), texts 'YYYY-MM-DD HH:MM:SS':
--   0 registered in the period
--   1 last used in the period (not used since)
--   2 used in the period (an order registered in it)
--   3 completed orders from the first count to the second, both included
--   4 not used since the first date
-- A kind without the dates or counts it needs finds nothing. Class: -1 all,
-- 0 individuals, 1 shops; the group kind is not used.
CREATE OR REPLACE FUNCTION ca_CustomerFindEx1b(p_company integer, p_class integer, p_kind integer,
                                               p_group integer, p_count_from integer, p_count_to integer,
                                               p_from text, p_to text)
RETURNS SETOF corv_customer_short_row
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_customer_search(p_company);
    v_from timestamp := corv_customer_search_date(p_from);
    v_to timestamp := corv_customer_search_date(p_to);
BEGIN
    IF p_kind IN (0, 1, 2) AND (v_from IS NULL OR v_to IS NULL) OR p_kind = 4 AND v_from IS NULL
       OR p_kind NOT IN (0, 1, 2, 3, 4) THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT s.*
      FROM customers c CROSS JOIN LATERAL corv_customer_short_row(c) s
     WHERE c.company_id = p_company AND corv_customer_class_ok(c.corporate, p_class)
       AND CASE p_kind
           WHEN 0 THEN c.registered >= v_from AND c.registered < v_to
           WHEN 1 THEN c.last_use >= v_from AND c.last_use < v_to
           WHEN 2 THEN EXISTS (SELECT 1 FROM tbOrder o
                                WHERE o.customer_id = c.customer_id AND o.dt_register >= v_from
                                  AND o.dt_register < v_to)
                    OR EXISTS (SELECT 1 FROM tbOrderOld o
                                WHERE o.customer_id = c.customer_id AND o.dt_register >= v_from
                                  AND o.dt_register < v_to)
           WHEN 3 THEN c.done_count BETWEEN p_count_from AND p_count_to
           ELSE c.last_use < v_from
           END
     ORDER BY c.name, c.customer_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerFindEx1b(integer, integer, integer, integer, integer, integer, text, text)
    TO corvantis;
