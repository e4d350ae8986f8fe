-- The orders of one company registered on one day (p_day as yyyymmdd) for
-- the day history lookup, by condition kind:
--   0 phone, 1 name: the orders of customer p_key;
--   2 start, 3 destination: the orders whose start (3: destination) area,
--     name or address contains p_text (wildcards literal);
--   4 rider number, 5 rider name: the orders of rider p_key.
-- A key of 0 or less, an empty text, another kind or a day that does not
-- read gives no rows. Same row as the past-order search; orders of a
-- company that is not one of the operator's own go out masked.
CREATE OR REPLACE FUNCTION ca_GetDayOrders(p_company integer, p_day integer, p_kind integer, p_key integer,
                                           p_text text)
RETURNS SETOF past_order_row
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    v_own     integer[] := corv_order_own_companies(v_session.company_id);
    v_day     date;
    v_text    text := btrim(COALESCE(p_text, ''));
    v_like    text;
BEGIN
    BEGIN
        v_day := to_date(p_day::text, 'YYYYMMDD');
    EXCEPTION WHEN others THEN
        RETURN;
    END;
    IF to_char(v_day, 'YYYYMMDD') <> p_day::text THEN
        RETURN;
    END IF;
    IF (p_kind IN (0, 1, 4, 5) AND COALESCE(p_key, 0) <= 0) OR (p_kind IN (2, 3) AND v_text = '')
       OR p_kind NOT BETWEEN 0 AND 5 THEN
        RETURN;
    END IF;
    v_like := corv_like_contains(v_text);
    RETURN QUERY
    SELECT r.*
      FROM past_orders o CROSS JOIN LATERAL corv_past_order_row(o, o.company_id = ANY (v_own)) r
     WHERE o.company_id = p_company
       AND o.dt_register >= v_day AND o.dt_register < v_day + 1
       AND CASE p_kind
             WHEN 0 THEN o.customer_id = p_key
             WHEN 1 THEN o.customer_id = p_key
             WHEN 2 THEN o.start_place LIKE v_like OR o.start_name LIKE v_like OR o.start_guide LIKE v_like
             WHEN 3 THEN o.dest_place LIKE v_like OR o.dest_name LIKE v_like OR o.dest_guide LIKE v_like
             ELSE o.rider_id = p_key
           END
     ORDER BY o.order_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetDayOrders(integer, integer, integer, integer, text) TO corvantis;
