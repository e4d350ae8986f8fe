-- The companies of a hand-over region (0: those without a region), ordered
-- so that a branch follows its head and an office its branch. Columns:
-- company id, name, phone, level (0, 1, 2), parent company id, share code.
-- Deleted companies are not listed.
CREATE OR REPLACE FUNCTION ca_GroupInfoSimple1(p_region integer)
RETURNS TABLE (company_id integer, name text, tel text, level integer, parent_id integer, share_code integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    WITH rows AS (
        SELECT c.company_id, c.name::text AS name, c.tel::text AS tel,
               COALESCE(t.level, 0)::integer AS level, COALESCE(t.parent_id, 0) AS parent_id,
               c.share_group_id AS share_code
          FROM companies c
          LEFT JOIN handover_tree t ON t.company_id = c.company_id
         WHERE NOT c.deleted AND COALESCE(t.region_id, 0) = p_region
    )
    SELECT r.company_id, r.name, r.tel, r.level, r.parent_id, r.share_code
      FROM rows r
      LEFT JOIN rows p ON r.level = 2 AND p.company_id = r.parent_id
     ORDER BY CASE r.level WHEN 0 THEN r.company_id WHEN 1 THEN r.parent_id
                           ELSE COALESCE(NULLIF(p.parent_id, 0), r.parent_id) END,
              CASE r.level WHEN 0 THEN 0 WHEN 1 THEN r.company_id ELSE r.parent_id END,
              r.level, r.company_id
$$;
GRANT EXECUTE ON FUNCTION ca_GroupInfoSimple1(integer) TO corvantis;
