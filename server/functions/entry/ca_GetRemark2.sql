-- The saved remarks of a company, oldest first.
CREATE OR REPLACE FUNCTION ca_GetRemark2(p_company integer)
RETURNS TABLE (remark_id integer, remark text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT r.remark_id, r.remark::text FROM tbRemark r
    WHERE r.company_id = p_company
    ORDER BY r.remark_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetRemark2(integer) TO corvantis;
