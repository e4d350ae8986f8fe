-- Whether an order of another company is shared far enough to reach company
-- p_company (whose own companies are p_own): 전체 (1) and ⓢ패스 (4) reach
-- every company; 그룹 (2) the companies of the same share group, 연합 (5) of
-- the same coalition, 내부 (6) of the same internal share circle; 패스 (3)
-- only the company it was handed over to. Other kinds reach no one.
CREATE OR REPLACE FUNCTION corv_share_reaches(o tbOrder, p_company integer, p_own integer[])
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT CASE o.share_kind
             WHEN 1 THEN true
             WHEN 4 THEN true
             WHEN 3 THEN o.pass_company_id = ANY (p_own)
             WHEN 2 THEN EXISTS (SELECT 1 FROM companies a JOIN companies b ON b.company_id = p_company
                                  WHERE a.company_id = o.company_id AND a.share_group_id > 0
                                    AND a.share_group_id = b.share_group_id)
             WHEN 5 THEN EXISTS (SELECT 1 FROM companies a JOIN companies b ON b.company_id = p_company
                                  WHERE a.company_id = o.company_id AND a.coalition_id = b.coalition_id)
             WHEN 6 THEN EXISTS (SELECT 1 FROM companies a JOIN companies b ON b.company_id = p_company
                                  WHERE a.company_id = o.company_id AND a.inner_share_id > 0
                                    AND a.inner_share_id = b.inner_share_id)
             ELSE false
           END
$$;
