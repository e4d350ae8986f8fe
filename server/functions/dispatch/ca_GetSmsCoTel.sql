CREATE OR REPLACE FUNCTION ca_GetSmsCoTel(p_company integer)
RETURNS TABLE (number text, company_id integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT s.number, s.company_id FROM corv_sms_callbacks(p_company) s ORDER BY s.company_id, s.pos, s.number
$$;
GRANT EXECUTE ON FUNCTION ca_GetSmsCoTel(integer) TO corvantis;
