-- Whether the dispatch search lists a rider (see ca_SearchRiderDistance5).
-- p_cut holds the companies cut off for the operator's centre, read once by
-- the caller: without a sub-query the planner inlines the check, instead of
-- running it as a function of its own for every rider.
DROP FUNCTION IF EXISTS corv_rider_listed(riders, companies, integer[], integer, integer, boolean, boolean, boolean,
                                          text, integer);
CREATE OR REPLACE FUNCTION corv_rider_listed(
    r riders, c companies, p_own integer[], p_share integer, p_cut integer[],
    p_other boolean, p_on_duty_only boolean, p_on_duty boolean, p_text text, p_no integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT NOT r.retired AND NOT c.deleted
       AND (r.company_id = ANY (p_own)
            OR (p_other AND p_share > 0 AND c.share_group_id = p_share AND NOT r.share_block))
       AND NOT (r.company_id = ANY (p_cut))
       AND (NOT p_on_duty_only OR p_on_duty)
       AND (p_text = '' OR r.rider_no = p_no OR strpos(r.name, p_text) > 0)
$$;
