-- The call money of every company of a company's group (the company alone
-- when it has no group): code, name, balance, 1 when a refund request is
-- pending, and what may still be refunded.
CREATE OR REPLACE FUNCTION ca_GetComGroupCallMoney2(p_company integer)
RETURNS TABLE (company_id integer, name varchar(79), balance integer, pending integer, refundable integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_own_company(p_company);
    SELECT c.company_id, c.name::varchar(79), corv_int32(corv_call_money_balance(c.company_id)),
           CASE WHEN EXISTS (SELECT 1 FROM tbCallMoneyRebate r WHERE r.company_id = c.company_id AND r.state = 1)
                THEN 1 ELSE 0 END,
           corv_int32(corv_call_money_refundable(c.company_id))
      FROM companies me
      JOIN companies c ON c.parent_code = me.parent_code AND NOT c.deleted
                      AND (c.company_id = me.company_id OR (me.group_code <> 0 AND c.group_code = me.group_code))
     WHERE me.company_id = p_company
     ORDER BY c.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetComGroupCallMoney2(integer) TO corvantis;
