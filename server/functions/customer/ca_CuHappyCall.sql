-- The bulk happy-call settings: the customers of one company of the
-- session's head office found by business client (kind 0), name (1) or
-- phone digits (2), with their two "no happy call" flags (dispatch,
-- completion). A search of fewer than two letters (two digits for a phone)
-- finds nothing. The searches go through the customers' trigram and
-- short-piece indexes.
CREATE OR REPLACE FUNCTION ca_GetCuHappyCall(p_company integer, p_kind integer, p_text text)
RETURNS TABLE (customer_id integer, biz_name text, name text, dept text, manager text, tel text, base_dong text,
               no_dispatch integer, no_complete integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
    v_text text := btrim(COALESCE(p_text, ''));
    v_where text;
BEGIN
    IF p_kind = 2 THEN
        v_text := regexp_replace(v_text, '[^0-9]', '', 'g');
        v_where := 'regexp_replace(c.tel || '' '' || c.manager_tel || '' '' || c.tel2, ''[^0-9 ]'', '''', ''g'') LIKE $2';
    ELSIF p_kind = 1 THEN
        v_where := CASE WHEN length(v_text) <= 2 THEN 'corv_short_pieces(c.name) @> $3 AND ' ELSE '' END
                   || 'c.name ILIKE $2';
    ELSE
        v_where := CASE WHEN length(v_text) <= 2 THEN 'corv_short_pieces(c.biz_name) @> $3 AND ' ELSE '' END
                   || 'c.biz_name ILIKE $2';
    END IF;
    IF length(v_text) < 2 OR length(v_text) > 39 THEN
        RETURN;
    END IF;
    RETURN QUERY EXECUTE
        'SELECT c.customer_id, c.biz_name::text, c.name::text, c.dept::text, c.manager::text, left(c.tel, 19),
                c.base_dong::text, c.no_baecha_happycall::integer, c.no_done_happycall::integer
           FROM customers c
          WHERE c.company_id = $1 AND ' || v_where || '
          ORDER BY c.biz_name DESC, c.name, c.customer_id'
        USING p_company, corv_like_contains(v_text), corv_short_piece(v_text);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetCuHappyCall(integer, integer, text) TO corvantis;

-- Sets one customer's two flags (0 or not 0). Returns 1, 0 for an unknown
-- customer; another head office's customer is refused.
CREATE OR REPLACE FUNCTION ca_SetCuHappyCall(p_customer integer, p_dispatch integer, p_complete integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_check_customer(p_customer);
BEGIN
    PERFORM corv_check_right('customer_admin');
    IF v_company = 0 THEN
        RETURN 0;
    END IF;
    PERFORM corv_check_own_company(v_company);
    UPDATE customers c SET no_baecha_happycall = COALESCE(p_dispatch, 0) <> 0,
                           no_done_happycall = COALESCE(p_complete, 0) <> 0
     WHERE c.customer_id = p_customer;
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetCuHappyCall(integer, integer, integer) TO corvantis;
