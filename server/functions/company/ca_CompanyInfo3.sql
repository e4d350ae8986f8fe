-- The company page's list: every company of the session's head office with
-- its representative, numbers, kind (본사 for the head office itself), call
-- money balance and memo, by company code. The second argument is not used.
CREATE OR REPLACE FUNCTION ca_CompanyInfo3(p_company integer, p_unused integer)
RETURNS TABLE (company_id integer, name varchar(39), representative varchar(39), tel varchar(39),
               mobile varchar(39), kind varchar(19), balance integer, memo varchar(127))
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_own_company(p_company);
    SELECT c.company_id, COALESCE(c.name, '')::varchar(39), COALESCE(c.representative, '')::varchar(39),
           COALESCE(c.tel, '')::varchar(39), COALESCE(c.mobile, '')::varchar(39),
           (CASE WHEN c.company_id = c.parent_code THEN '본사' ELSE '지사' END)::varchar(19),
           corv_int32(corv_call_money_balance(c.company_id)), COALESCE(c.memo, '')::varchar(127)
      FROM companies c
     WHERE c.parent_code = corv_session_parent() AND NOT c.deleted
     ORDER BY c.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_CompanyInfo3(integer, integer) TO corvantis;
