-- The customer page's text search: the customers of a company whose
-- business client name (field 0) or name (1) holds the text, or whose main
-- phone or mobile ends with its digits (2). The text comes after one "%"
-- that the caller puts in front; what follows is taken literally ("%", "_"
-- and "\" match themselves). An empty text lists every customer. Class:
-- -1 all, 0 individuals, 1 shops; the group kind is not used.
CREATE OR REPLACE FUNCTION ca_CustomerFind4(p_company integer, p_class integer, p_field integer,
                                            p_group integer, p_text text)
RETURNS SETOF corv_customer_list_row
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_customer_search(p_company);
    v_text text := coalesce(p_text, '');
    v_digits text;
    v_where text;
    v_pattern text;
    v_piece text[];
BEGIN
    IF left(v_text, 1) = '%' THEN
        v_text := substr(v_text, 2);
    END IF;
    IF v_text = '' THEN
        v_where := 'true';
    ELSIF p_field = 2 THEN
        v_digits := regexp_replace(v_text, '[-() ,]', '', 'g');
        IF v_digits !~ '^[0-9]{1,19}$' THEN
            RETURN; -- a phone holds nothing else
        END IF;
        v_pattern := '%' || v_digits || ' %';
        v_where := $q$(regexp_replace(c.tel, '[^0-9]', '', 'g') || ' ' || regexp_replace(c.mobile, '[^0-9]', '', 'g')
                       || ' ') LIKE $2$q$;
    ELSE
        v_pattern := corv_search_pattern(v_text, 39);
        IF v_pattern IS NULL THEN
            RETURN;
        END IF;
        v_piece := corv_short_piece(v_text);
        v_where := CASE WHEN p_field = 0 THEN 'c.biz_name' ELSE 'c.name' END;
        v_where := CASE WHEN v_piece IS NULL THEN v_where || ' ILIKE $2'
                        ELSE format('(corv_short_pieces(%1$s) @> $3 AND %1$s ILIKE $2)', v_where) END;
    END IF;
    RETURN QUERY EXECUTE
        'SELECT r.* FROM customers c, LATERAL corv_customer_list_row(c) r'
        || ' WHERE c.company_id = $1 AND corv_customer_class_ok(c.corporate, $4) AND ' || v_where
        || ' ORDER BY c.name, c.customer_id'
        USING p_company, v_pattern, v_piece, p_class;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerFind4(integer, integer, integer, integer, text) TO corvantis;
