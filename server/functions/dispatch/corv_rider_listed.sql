-- Whether the dispatch search lists a rider (see ca_SearchRiderDistance5).
CREATE OR REPLACE FUNCTION corv_rider_listed(
    r riders, c companies, p_own integer[], p_share integer, p_center integer,
    p_other boolean, p_on_duty_only boolean, p_on_duty boolean, p_text text, p_no integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT NOT r.retired AND NOT c.deleted
       AND (r.company_id = ANY (p_own)
            OR (p_other AND p_share > 0 AND c.share_group_id = p_share AND NOT r.share_block))
       AND NOT EXISTS (SELECT 1 FROM company_cutoffs k
                        WHERE k.center_code = p_center AND k.company_id = r.company_id)
       AND (NOT p_on_duty_only OR p_on_duty)
       AND (p_text = '' OR r.rider_no = p_no OR strpos(r.name, p_text) > 0)
$$;
