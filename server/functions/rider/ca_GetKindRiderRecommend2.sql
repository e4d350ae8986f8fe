-- How often the company registered the rider as kind (p_kind 1) or unkind
-- (p_kind 0) within the last ten days, cancelled marks aside; 0 allows a
-- new registration.
CREATE OR REPLACE FUNCTION ca_GetKindRiderRecommend2(p_company integer, p_rider integer, p_kind integer)
RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT count(*)::integer
      FROM rider_kind_marks k
     WHERE k.company_id = p_company AND k.rider_id = p_rider AND k.kind = (p_kind <> 0) AND k.state = 0
       AND k.registered >= localtimestamp(0) - interval '10 days'
$$;
GRANT EXECUTE ON FUNCTION ca_GetKindRiderRecommend2(integer, integer, integer) TO corvantis;
