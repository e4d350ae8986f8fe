-- The companies whose orders an operator of company p_company sees as its
-- own: the company itself, every company under the same head office, and the
-- ones listed for it in tbOrderOwnCompany. Orders of any other company go out
-- masked (corv_order_mask).
CREATE OR REPLACE FUNCTION corv_order_own_companies(p_company integer)
RETURNS integer[]
LANGUAGE sql STABLE AS $$
    SELECT array_agg(DISTINCT c)
      FROM (SELECT p_company AS c
            UNION ALL
            SELECT own_company_id FROM tbOrderOwnCompany WHERE company_code = p_company
            UNION ALL
            SELECT c2.company_id
              FROM companies c1
              JOIN companies c2 ON c2.parent_code = c1.parent_code
             WHERE c1.company_id = p_company) s
$$;
