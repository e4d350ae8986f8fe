-- The companies whose orders an operator of company p_company sees as its
-- own: the company itself, its head office's companies (corv_own_companies)
-- and the ones listed for it in tbOrderOwnCompany. Orders of any other
-- company go out masked (corv_order_mask).
CREATE OR REPLACE FUNCTION corv_order_own_companies(p_company integer)
RETURNS integer[]
LANGUAGE sql STABLE AS $$
    SELECT array_agg(DISTINCT c)
      FROM (SELECT p_company AS c
            UNION ALL
            SELECT own_company_id FROM tbOrderOwnCompany WHERE company_code = p_company
            UNION ALL
            SELECT corv_own_companies(p_company)) s
$$;

-- The own companies of the company that this session's last order list read
-- named (corvantis.order_company); none before such a read, so that every
-- order goes out masked.
CREATE OR REPLACE FUNCTION corv_session_own_companies()
RETURNS integer[]
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN s.v IS NULL THEN '{}'::integer[] ELSE corv_order_own_companies(s.v) END
      FROM (SELECT NULLIF(current_setting('corvantis.order_company', true), '')::integer AS v) s
$$;
