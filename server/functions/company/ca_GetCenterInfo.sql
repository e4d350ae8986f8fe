-- The centre page's list: every company of the session's head office with
-- what the centre form shows and saves (key-phone line, memo, the four fees
-- per call, running cost; 0 where none was set), by company code.
CREATE OR REPLACE FUNCTION ca_GetCenterInfo(p_company integer)
RETURNS TABLE (company_id integer, name varchar(39), representative varchar(39), tel varchar(39),
               key_phone varchar(39), memo varchar(127), quick_cash_fee integer, quick_credit_fee integer,
               truck_cash_fee integer, truck_credit_fee integer, running_cost integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_own_company(p_company);
    SELECT c.company_id, COALESCE(c.name, '')::varchar(39), COALESCE(c.representative, '')::varchar(39),
           COALESCE(c.tel, '')::varchar(39), COALESCE(c.key_phone, '')::varchar(39),
           COALESCE(c.memo, '')::varchar(127), COALESCE(f.quick_cash_fee, 0), COALESCE(f.quick_credit_fee, 0),
           COALESCE(f.truck_cash_fee, 0), COALESCE(f.truck_credit_fee, 0), COALESCE(f.running_cost, 0)
      FROM companies c
      LEFT JOIN center_fees f ON f.company_id = c.company_id
     WHERE c.parent_code = corv_session_parent() AND NOT c.deleted
     ORDER BY c.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetCenterInfo(integer) TO corvantis;
