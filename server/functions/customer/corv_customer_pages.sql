-- An 8-digit day (yyyymmdd) as the midnight it starts; NULL when it is no day.
CREATE OR REPLACE FUNCTION corv_yyyymmdd(p_day integer) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_day IS NULL OR p_day < 19000101 OR p_day > 29991231 THEN
        RETURN NULL;
    END IF;
    RETURN make_date(p_day / 10000, p_day / 100 % 100, p_day % 100)::timestamp;
EXCEPTION WHEN OTHERS THEN
    RETURN NULL;
END $$;

-- The completed orders of one company's customers received on the days from
-- p_first to p_last (both whole), live and archived, each once (an archived
-- copy wins).
CREATE OR REPLACE FUNCTION corv_customer_orders(p_company integer, p_first integer, p_last integer)
RETURNS TABLE (customer_id integer, dt_register timestamp, total_fare integer)
LANGUAGE sql STABLE AS $$
    SELECT a.customer_id, a.dt_register, a.total_fare
      FROM tbOrderOld a
     WHERE a.company_id = p_company AND a.customer_id > 0 AND a.state = 6
       AND a.dt_register >= corv_yyyymmdd(p_first) AND a.dt_register < corv_yyyymmdd(p_last) + interval '1 day'
    UNION ALL
    SELECT t.customer_id, t.dt_register, t.total_fare
      FROM tbOrder t
     WHERE t.company_id = p_company AND t.customer_id > 0 AND t.state = 6
       AND t.dt_register >= corv_yyyymmdd(p_first) AND t.dt_register < corv_yyyymmdd(p_last) + interval '1 day'
       AND NOT EXISTS (SELECT 1 FROM tbOrderOld o WHERE o.order_id = t.order_id)
$$;
