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

-- The same for the settlement page, with a payment filter: 0 all, 10 현금,
-- 20 신용 (신용 and 전자), 30 월결제 (장부), 40 카드; another value lists nothing.
CREATE OR REPLACE FUNCTION ca_BizNameFind(p_company integer, p_text text, p_pay integer)
RETURNS TABLE (biz_id integer, name text, manager text, tel text, pay_kind integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT f.biz_id, f.name, f.manager, f.tel, f.pay_kind
      FROM ca_BizNameFind(p_company, p_text) f
     WHERE CASE p_pay WHEN 0 THEN true
                      WHEN 10 THEN f.pay_kind = 0
                      WHEN 20 THEN f.pay_kind IN (1, 2)
                      WHEN 30 THEN f.pay_kind = 3
                      WHEN 40 THEN f.pay_kind = 5
                      ELSE false END
     ORDER BY f.name, f.biz_id
$$;
GRANT EXECUTE ON FUNCTION ca_BizNameFind(integer, text, integer) TO corvantis;
