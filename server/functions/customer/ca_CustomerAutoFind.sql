-- The search popup's customer list: id, name, phone, address (511 characters
-- at most), business flag and completed orders, best known first.
-- p_date is yyyymmdd of the day the caller shows; a day of 1970 or before
-- (a caller without a day) searches every customer of the company and
-- counts all completed orders, a later day only the customers with an order
-- registered that day and their orders completed that day.
-- Kinds 2 and 5 match the phone numbers (digits only), 3 and 6 the name or
-- business client name, any other kind either. A name of one or two letters
-- is looked up by its piece first (corv_short_pieces).
CREATE OR REPLACE FUNCTION ca_CustomerAutoFind(p_date integer, p_company integer, p_kind integer, p_text text)
RETURNS TABLE (customer_id integer, name text, phone text, address text, business boolean, done integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    c_phones constant text := $q$regexp_replace(c.tel || ' ' || c.manager_tel || ' ' || c.tel2, '[^0-9 ]', '', 'g')$q$;
    v_text   text := btrim(coalesce(p_text, ''));
    v_digits text;
    v_day    date;
    v_where  text;
    v_names  text := '(c.name ILIKE $2 OR c.biz_name ILIKE $2)';
BEGIN
    IF v_text = '' THEN
        RETURN;
    END IF;
    v_digits := nullif(regexp_replace(v_text, '[^0-9]', '', 'g'), '');
    -- A text longer than every field it is looked for in finds nothing.
    IF length(v_text) > 40 AND (v_digits IS NULL OR length(v_digits) > 119 OR p_kind IN (3, 6)) THEN
        RETURN;
    END IF;
    IF length(v_text) <= 2 THEN
        v_names := '((corv_short_pieces(c.name) @> $5 AND c.name ILIKE $2)'
            || ' OR (corv_short_pieces(c.biz_name) @> $5 AND c.biz_name ILIKE $2))';
    END IF;
    IF p_date > 19701231 THEN
        BEGIN
            v_day := to_date(p_date::text, 'YYYYMMDD');
        EXCEPTION WHEN others THEN
            RETURN;
        END;
    END IF;

    IF p_kind IN (2, 5) THEN
        IF v_digits IS NULL THEN
            RETURN;
        END IF;
        v_where := c_phones || ' LIKE $3';
    ELSIF p_kind IN (3, 6) THEN
        v_where := v_names;
    ELSE
        v_where := '(' || v_names || ' OR ' || c_phones || ' LIKE $3)';
    END IF;

    IF v_day IS NULL THEN
        RETURN QUERY EXECUTE
            'SELECT c.customer_id, c.name::text, (CASE WHEN c.tel <> '''' THEN c.tel ELSE c.manager_tel END)::text,'
            || ' left(c.address, 511)::text, c.corporate <> 0, c.done_count::integer'
            || ' FROM customers c WHERE c.company_id = $1 AND ' || v_where
            || ' ORDER BY c.last_use DESC, c.customer_id'
        USING p_company, corv_search_pattern(v_text, 40), corv_search_pattern(v_digits, 119), NULL::date,
              corv_short_piece(v_text);
    ELSE
        RETURN QUERY EXECUTE
            'SELECT c.customer_id, c.name::text, (CASE WHEN c.tel <> '''' THEN c.tel ELSE c.manager_tel END)::text,'
            || ' left(c.address, 511)::text, c.corporate <> 0, d.done::integer'
            || ' FROM customers c'
            || ' JOIN (SELECT o.customer_id, count(*) FILTER (WHERE o.state = 6) AS done FROM tbOrder o'
            || '        WHERE o.dt_register >= $4 AND o.dt_register < $4 + 1 GROUP BY o.customer_id) d'
            || '   ON d.customer_id = c.customer_id'
            || ' WHERE c.company_id = $1 AND ' || v_where
            || ' ORDER BY c.last_use DESC, c.customer_id'
        USING p_company, corv_search_pattern(v_text, 40), corv_search_pattern(v_digits, 119), v_day,
              corv_short_piece(v_text);
    END IF;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END
$$;
GRANT EXECUTE ON FUNCTION ca_CustomerAutoFind(integer, integer, integer, text) TO corvantis;
