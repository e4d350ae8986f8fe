-- Riders for the dispatch dialog. The office's riders (the company's head
-- office and branches), with p_other also the riders of the companies that
-- share orders with it (share group), except riders blocked from shared
-- orders. Riders the company has blocked, retired riders, riders of deleted companies and of companies cut
-- off for the operator's centre are left out; p_on_duty keeps only riders on
-- duty. p_search is a rider number or part of a name.
-- With an order position (p_x, p_y > 0) and a radius index 0-3 (500 m, 1, 2,
-- 3 km) only riders within that distance come, nearest first; radius 4 lists
-- every rider, nearest first, riders without a position last.
-- 11 columns: rider id, company, number, name, phone, connected, current
-- orders, x, y, on duty, handset kind.
CREATE OR REPLACE FUNCTION ca_SearchRiderDistance5(
    p_company integer, p_search text, p_other integer, p_radius integer, p_on_duty integer,
    p_x integer DEFAULT 0, p_y integer DEFAULT 0)
RETURNS TABLE (
    rider_id integer, company_id integer, rider_no integer, name text, phone text,
    connected boolean, order_count integer, pos_x integer, pos_y integer,
    on_duty boolean, handset_kind integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_company(p_company);
    v_own integer[] := ARRAY(SELECT corv_own_companies(p_company));
    v_share integer := (SELECT c.share_group_id FROM companies c WHERE c.company_id = p_company);
    v_center integer := (SELECT c.center_code FROM companies c WHERE c.company_id = p_company);
    v_cut integer[] := ARRAY(SELECT k.company_id FROM company_cutoffs k WHERE k.center_code = v_center);
    v_limit integer := CASE p_radius WHEN 0 THEN 500 WHEN 1 THEN 1000 WHEN 2 THEN 2000 WHEN 3 THEN 3000 END;
    v_point boolean := p_x > 0 AND p_y > 0;
    v_text text := btrim(COALESCE(p_search, ''));
    v_no integer := CASE WHEN btrim(COALESCE(p_search, '')) ~ '^[0-9]{1,5}$' THEN btrim(p_search)::integer END;
BEGIN
    IF v_point AND v_limit IS NOT NULL THEN
        -- Box on the index first, then the exact distance.
        RETURN QUERY
        SELECT r.rider_id, r.company_id, r.rider_no::integer, left(r.name, 39), left(r.mobile, 39),
               s.connected, corv_rider_current_orders(r.rider_id), s.pos_x, s.pos_y,
               s.on_duty, r.handset_kind
          FROM rider_status s
          JOIN riders r ON r.rider_id = s.rider_id
          JOIN companies c ON c.company_id = r.company_id
         WHERE s.pos_x > 0 AND s.pos_y > 0
           AND point(s.pos_x, s.pos_y) <@ box(point(p_x - v_limit, p_y - v_limit), point(p_x + v_limit, p_y + v_limit))
           AND point(s.pos_x, s.pos_y) <-> point(p_x, p_y) <= v_limit
           AND corv_rider_listed(r, c, v_own, v_share, v_cut, p_other <> 0, p_on_duty <> 0, s.on_duty, v_text, v_no)
           AND NOT EXISTS (SELECT 1 FROM rider_blocks b WHERE b.company_id = p_company AND b.rider_id = r.rider_id)
         ORDER BY point(s.pos_x, s.pos_y) <-> point(p_x, p_y), r.rider_no, r.rider_id;
    ELSE
        RETURN QUERY
        SELECT r.rider_id, r.company_id, r.rider_no::integer, left(r.name, 39), left(r.mobile, 39),
               COALESCE(s.connected, false), corv_rider_current_orders(r.rider_id),
               COALESCE(s.pos_x, 0), COALESCE(s.pos_y, 0), COALESCE(s.on_duty, false), r.handset_kind
          FROM riders r
          JOIN companies c ON c.company_id = r.company_id
          LEFT JOIN rider_status s ON s.rider_id = r.rider_id
         WHERE corv_rider_listed(r, c, v_own, v_share, v_cut, p_other <> 0, p_on_duty <> 0,
                                 COALESCE(s.on_duty, false), v_text, v_no)
           AND NOT EXISTS (SELECT 1 FROM rider_blocks b WHERE b.company_id = p_company AND b.rider_id = r.rider_id)
         ORDER BY CASE WHEN v_point AND s.pos_x > 0 AND s.pos_y > 0
                       THEN point(s.pos_x, s.pos_y) <-> point(p_x, p_y) END NULLS LAST,
                  r.rider_no, r.rider_id;
    END IF;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;

GRANT EXECUTE ON FUNCTION ca_SearchRiderDistance5(integer, text, integer, integer, integer, integer, integer)
    TO corvantis;
