-- 1 when the session's company approves refunds (call_money_approvers), else 0.
CREATE OR REPLACE FUNCTION ca_IsRebateApprover() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT CASE WHEN EXISTS (SELECT 1 FROM call_money_approvers a WHERE a.company_id = (corv_session()).company_id)
                THEN 1 ELSE 0 END
$$;
GRANT EXECUTE ON FUNCTION ca_IsRebateApprover() TO corvantis;
