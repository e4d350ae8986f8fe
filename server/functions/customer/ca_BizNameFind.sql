-- The business-client search: the clients of a company whose name holds the
-- text (every client for an empty text), by name. Columns: id, name,
-- contact person, phone, payment kind (0 현금 … 5 카드).
CREATE OR REPLACE FUNCTION ca_BizNameFind(p_company integer, p_text text)
RETURNS TABLE (biz_id integer, name text, manager text, tel text, pay_kind integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT b.biz_id, b.name::text, b.manager::text, b.tel::text, b.pay_kind
      FROM biz_clients b
     WHERE b.company_id = p_company
       AND length(btrim(COALESCE(p_text, ''))) <= 40  -- a longer text is in no name
       AND b.name ILIKE corv_like_contains(btrim(COALESCE(p_text, '')))
     ORDER BY b.name, b.biz_id
$$;
GRANT EXECUTE ON FUNCTION ca_BizNameFind(integer, text) TO corvantis;
