-- The customers of every company of a head office whose phone numbers hold
-- the digits of the text, or whose name holds the text (the wider lookup of
-- the order window, across the office's companies).
CREATE OR REPLACE FUNCTION corv_find_customer(p_parent integer, p_text text)
RETURNS SETOF customers
LANGUAGE sql STABLE AS $$
    SELECT c.* FROM customers c JOIN companies co ON co.company_id = c.company_id
     WHERE co.parent_code = p_parent
       AND btrim(coalesce(p_text, '')) <> ''
       AND (c.name ILIKE corv_like_contains(btrim(p_text))
            OR (nullif(regexp_replace(p_text, '[^0-9]', '', 'g'), '') IS NOT NULL
                AND regexp_replace(c.tel || ' ' || c.manager_tel || ' ' || c.tel2, '[^0-9 ]', '', 'g')
                    LIKE corv_like_contains(regexp_replace(p_text, '[^0-9]', '', 'g'))))
$$;
