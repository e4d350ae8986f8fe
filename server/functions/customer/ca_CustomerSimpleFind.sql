-- The customer search of the individual settlement page: customers of a
-- company of the session's head office whose name or business name holds the
-- text (mode 0) or whose main phone or mobile ends with its digits (mode 1),
-- by name. Payment filter: 0 all, 1 현금 (cash-paying), 2 신용 (신용, 전자,
-- 장부). Columns: id, name, main phone, credit flag. Only an operator with
-- the right 고객관리 searches.
CREATE OR REPLACE FUNCTION ca_CustomerSimpleFind(p_company integer, p_mode integer, p_pay integer, p_text text)
RETURNS TABLE (customer_id integer, name text, tel text, credit integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_text text := btrim(COALESCE(p_text, ''));
    v_digits text := regexp_replace(COALESCE(p_text, ''), '[^0-9]', '', 'g');
BEGIN
    PERFORM corv_check_customer_search(p_company);
    IF length(v_text) > 40 OR (p_mode = 1 AND v_digits = '') THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT c.customer_id, left(c.name, 39)::text, left(c.tel, 39)::text, (c.pay_kind IN (1, 2, 3))::integer
      FROM customers c
     WHERE c.company_id = p_company
       AND CASE p_mode
               WHEN 1 THEN (regexp_replace(c.tel, '[^0-9]', '', 'g') || ' ' || regexp_replace(c.mobile, '[^0-9]', '', 'g') || ' ')
                           LIKE '%' || v_digits || ' %'
               ELSE c.name ILIKE corv_like_contains(v_text) OR c.biz_name ILIKE corv_like_contains(v_text)
           END
       AND CASE p_pay WHEN 1 THEN c.pay_kind NOT IN (1, 2, 3) WHEN 2 THEN c.pay_kind IN (1, 2, 3) ELSE true END
     ORDER BY c.name, c.customer_id
     LIMIT 5000;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_CustomerSimpleFind(integer, integer, integer, text) TO corvantis;
