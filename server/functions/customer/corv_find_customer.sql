-- The customers of every company of a head office whose phone numbers hold
-- the digits of the text (their further numbers too), or whose name holds the text (the wider lookup of
-- the order window, across the office's companies). A text longer than a
-- name, whose digits are longer than the phones', finds nothing.
CREATE OR REPLACE FUNCTION corv_find_customer(p_parent integer, p_text text)
RETURNS SETOF customers
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_text text := btrim(coalesce(p_text, ''));
    v_name text;
    v_digits text;
    v_extra integer[] := '{}';
BEGIN
    IF v_text = '' THEN
        RETURN;
    END IF;
    v_name := corv_search_pattern(v_text, 39);
    v_digits := corv_search_pattern(nullif(regexp_replace(v_text, '[^0-9]', '', 'g'), ''), 119);
    IF v_name IS NULL AND v_digits IS NULL THEN
        RETURN;
    END IF;
    IF v_digits IS NOT NULL THEN
        v_extra := ARRAY(SELECT p.customer_id FROM customer_phones p JOIN companies co ON co.company_id = p.company_id
                          WHERE co.parent_code = p_parent
                            AND regexp_replace(p.tel, '[^0-9]', '', 'g') LIKE v_digits);
    END IF;
    RETURN QUERY
    SELECT c.* FROM customers c JOIN companies co ON co.company_id = c.company_id
     WHERE co.parent_code = p_parent
       AND (c.name ILIKE v_name
            OR regexp_replace(c.tel || ' ' || c.manager_tel || ' ' || c.tel2, '[^0-9 ]', '', 'g') LIKE v_digits
            OR c.customer_id = ANY(v_extra));
END $$;
