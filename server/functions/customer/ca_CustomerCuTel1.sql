-- The incoming-number dialog's search: the customers of a company of the
-- logged-in head office whose name, department or contact holds the text,
-- or, for a text of digits and phone separators, whose numbers (the three
-- of the record and the further ones) hold its digits. Wildcards typed in
-- the text match themselves. Name descending, as the dialog shows them.
CREATE OR REPLACE FUNCTION ca_CustomerCuTel1(p_company integer, p_text text)
RETURNS TABLE (customer_id integer, corporate smallint, name text, tel text, base_dong text, map text,
               dept text, manager text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_text   text := btrim(COALESCE(p_text, ''));
    v_digits text;
    v_extra  integer[] := '{}';
    v_where  text;
BEGIN
    IF v_text = '' OR length(v_text) > 119 THEN
        RETURN;
    END IF;
    v_where := '(c.name ILIKE $2 OR (c.dept || '' '' || c.manager) ILIKE $2';
    IF v_text ~ '^[0-9 ()+.-]+$' THEN
        v_digits := corv_search_pattern(nullif(regexp_replace(v_text, '[^0-9]', '', 'g'), ''), 119);
    END IF;
    IF v_digits IS NOT NULL THEN
        v_extra := ARRAY(SELECT p.customer_id FROM customer_phones p
                          WHERE p.company_id = p_company
                            AND regexp_replace(p.tel, '[^0-9]', '', 'g') LIKE v_digits);
        v_where := v_where || $q$ OR regexp_replace(c.tel || ' ' || c.manager_tel || ' ' || c.tel2, '[^0-9 ]', '', 'g') LIKE $3$q$
                           || ' OR c.customer_id = ANY($4)';
    END IF;
    v_where := v_where || ')';
    RETURN QUERY EXECUTE
        'SELECT c.customer_id, c.corporate, left(c.name, 39)::text, left(c.tel, 39)::text,'
        || ' left(c.base_dong, 39)::text, left(c.col21, 2047)::text, left(c.dept, 39)::text,'
        || ' left(c.manager, 39)::text'
        || ' FROM customers c WHERE c.company_id = $1 AND ' || v_where
        || ' ORDER BY c.name DESC, c.customer_id'
    USING p_company, corv_search_pattern(v_text, 79), v_digits, v_extra;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerCuTel1(integer, text) TO corvantis;
