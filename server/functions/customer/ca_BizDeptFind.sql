-- The departments of one business client of a company, in the order they
-- were made: id, name, spending limit, reference day, limit mode and the
-- number of customers in the department.
CREATE OR REPLACE FUNCTION ca_BizDeptFind(p_company integer, p_biz integer)
RETURNS TABLE (dept_id integer, name text, limit_amount integer, reference_day integer, limit_mode integer,
               customers integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT d.dept_id, d.name::text, d.limit_amount, d.reference_day, d.limit_mode,
           (SELECT count(*)::integer FROM customers c WHERE c.dept_id = d.dept_id)
      FROM biz_departments d
     WHERE d.company_id = p_company AND d.biz_id = p_biz
     ORDER BY d.dept_id
$$;
GRANT EXECUTE ON FUNCTION ca_BizDeptFind(integer, integer) TO corvantis;
