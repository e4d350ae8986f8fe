-- The customer autocomplete's search: the customers of a company that match
-- a text, 44 columns in the order the popup binds them, most recently used
-- first. The kind says what the text is matched against:
--   2, 10  phone numbers (digits only, anywhere in tel, manager tel or tel2,
--          or in a further number of the customer's, customer_phones)
--   4      customer id
--   6      name
--   7      name, or phone numbers when the text holds digits
--   9      "name/department": name before the slash, department or manager after it
--   11     department or manager
--   12     business client name
--   other  name or phone numbers
-- A refine text (ca_CustomerSelect7) keeps the rows where it occurs in the
-- name, department, manager, business client, base dong, address or phones.
-- A name of one or two letters is looked up by its piece first
-- (corv_short_pieces); the ILIKE after it decides, as for a longer name.
-- The values are bound; only fixed fragments chosen by the kind make up the query.
-- A text longer than every field it is looked for in finds nothing, at once
-- (names, departments and managers hold 39 characters, the three phones
-- 117 digits with their separators, an address 2047 characters).
CREATE OR REPLACE FUNCTION corv_customer_select(p_company integer, p_kind integer, p_text text, p_refine text)
RETURNS SETOF corv_customer_row
LANGUAGE plpgsql STABLE AS $$
DECLARE
    c_phones constant text := $q$regexp_replace(c.tel || ' ' || c.manager_tel || ' ' || c.tel2, '[^0-9 ]', '', 'g')$q$;
    v_text    text := btrim(coalesce(p_text, ''));
    v_refine  text := btrim(coalesce(p_refine, ''));
    v_digits  text;
    v_rdigits text;
    v_first   text;
    v_second  text;
    v_id      integer;
    v_where   text;
    v_name    text := 'c.name ILIKE $2';
    v_extra   integer[] := '{}';
BEGIN
    IF v_text = '' THEN
        RETURN;
    END IF;
    v_digits := nullif(regexp_replace(v_text, '[^0-9]', '', 'g'), '');
    v_rdigits := nullif(regexp_replace(v_refine, '[^0-9]', '', 'g'), '');
    IF length(v_text) <= 2 THEN
        v_name := '(corv_short_pieces(c.name) @> $9 AND c.name ILIKE $2)';
    END IF;
    IF length(v_refine) > 2047 OR (length(v_text) > 119 AND (v_digits IS NULL OR length(v_digits) > 119)) THEN
        RETURN;
    END IF;

    -- the customers whose further numbers hold the digits
    IF v_digits IS NOT NULL AND p_kind NOT IN (4, 6, 9, 11, 12) AND length(v_digits) <= 119 THEN
        v_extra := ARRAY(SELECT p.customer_id FROM customer_phones p
                          WHERE p.company_id = p_company
                            AND regexp_replace(p.tel, '[^0-9]', '', 'g') LIKE corv_like_contains(v_digits));
    END IF;

    CASE
    WHEN p_kind IN (2, 10) THEN
        IF v_digits IS NULL THEN
            RETURN;
        END IF;
        v_where := '(' || c_phones || ' LIKE $3 OR c.customer_id = ANY($10))';
    WHEN p_kind = 4 THEN
        IF v_text !~ '^[0-9]{1,9}$' THEN
            RETURN;
        END IF;
        v_id := v_text::integer;
        v_where := 'c.customer_id = $5';
    WHEN p_kind = 6 THEN
        v_where := v_name;
    WHEN p_kind = 9 THEN
        v_first := btrim(split_part(v_text, '/', 1));
        v_second := btrim(substr(v_text, strpos(v_text, '/') + 1));
        IF length(v_first) > 39 OR length(v_second) > 79 THEN
            RETURN;
        END IF;
        v_where := $q$c.name ILIKE corv_like_contains($6) AND (c.dept || ' ' || c.manager) ILIKE corv_like_contains($7)$q$;
    WHEN p_kind = 11 THEN
        v_where := $q$(c.dept || ' ' || c.manager) ILIKE $2$q$;
    WHEN p_kind = 12 THEN
        v_where := CASE WHEN length(v_text) <= 2
                        THEN '(corv_short_pieces(c.biz_name) @> $9 AND c.biz_name ILIKE $2)'
                        ELSE 'c.biz_name ILIKE $2' END;
    ELSE -- 7 and any other kind
        v_where := '(' || v_name || ' OR ' || c_phones || ' LIKE $3 OR c.customer_id = ANY($10))';
    END CASE;

    IF v_refine <> '' THEN
        v_where := v_where || ' AND (c.name ILIKE $4 OR c.dept ILIKE $4 OR c.manager ILIKE $4'
            || ' OR c.biz_name ILIKE $4 OR c.base_dong ILIKE $4 OR c.address ILIKE $4 OR '
            || c_phones || ' LIKE $8)';
    END IF;

    RETURN QUERY EXECUTE
        'SELECT c.customer_id, c.name::text, c.tel::text, c.col4::text, c.base_dong::text, c.col6::text,'
        || ' c.address::text, c.corporate, c.done_count, c.col10, c.mileage, c.col12,'
        || ' c.first_use::timestamp, c.last_use::timestamp, c.order_memo::text, c.col16::text, c.col17,'
        || ' c.company_id, c.col19, c.col20, c.col21::text, c.memo::text, c.biz_name::text, c.col24,'
        || ' c.pos_x, c.pos_y, c.no_baecha_happycall, c.dept::text, c.manager::text, c.col30::text,'
        || ' c.pay_kind, c.place_no1, c.place_no2, c.col34, c.col35, c.col36, c.manager_tel::text,'
        || ' c.tel2::text, c.col39, c.car_kind, c.col41, c.price_type, c.col43::text, c.col44::text'
        || ' FROM customers c WHERE c.company_id = $1 AND ' || v_where
        || ' ORDER BY c.last_use DESC, c.customer_id'
    USING p_company, corv_search_pattern(v_text, 119), corv_search_pattern(v_digits, 119),
          corv_like_contains(v_refine), v_id, v_first, v_second,
          corv_search_pattern(v_rdigits, 119), corv_short_piece(v_text), v_extra;
END
$$;
