-- Whether an operator of company p_company (whose own companies are p_own)
-- may see an order: one of its own companies', one shared far enough to
-- reach it (corv_share_reaches), or one it takes part in: carried by one of
-- its riders or handed over to it. Every read that hands out another
-- company's order keeps to it; what it may see of such an order is
-- corv_order_mask's.
CREATE OR REPLACE FUNCTION corv_order_visible(o tbOrder, p_company integer, p_own integer[])
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT o.company_id = ANY (p_own) OR o.pass_company_id = ANY (p_own) OR o.rider_company_id = ANY (p_own)
        OR (o.rider_id > 0 AND EXISTS (SELECT 1 FROM riders r WHERE r.rider_id = o.rider_id AND r.company_id = ANY (p_own)))
        OR COALESCE(corv_share_reaches(o, p_company, p_own), false)
$$;

-- The company whose view the session's single-order reads take: the one its
-- last order-list read named, else the operator's own.
CREATE OR REPLACE FUNCTION corv_session_view_company() RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(s.order_company, s.company_id) FROM corv_session() s
$$;
