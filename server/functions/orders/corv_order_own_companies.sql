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

-- Keeps the company of an order-list read for the session's later
-- single-order reads (its row of session_backends, which only the server
-- writes). The company has been checked by the caller.
CREATE OR REPLACE FUNCTION corv_session_keep_order_company(p_company integer)
RETURNS void
LANGUAGE sql AS $$
    UPDATE session_backends SET order_company = p_company
     WHERE pid = pg_backend_pid() AND order_company IS DISTINCT FROM p_company
$$;

-- The own companies of the company that this session's last order-list read
-- named; none before such a read, so that every order goes out masked.
-- Refuses an unbound connection.
CREATE OR REPLACE FUNCTION corv_session_own_companies()
RETURNS integer[]
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN s.v IS NULL THEN '{}'::integer[] ELSE corv_order_own_companies(s.v) END
      FROM (SELECT (corv_session()).order_company AS v) s
$$;
