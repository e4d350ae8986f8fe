-- Outside riders blocked by a company's head office and branches.
CREATE OR REPLACE FUNCTION ca_SelectBadOutsideRider(p_company integer)
RETURNS TABLE (value integer, rider_company text, rider_name text, mobile text,
               memo text, registered_by text, registered_at timestamp)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_check_company(p_company);
    SELECT b.value, b.rider_company::text, b.rider_name::text, b.mobile::text,
           b.memo::text, b.registered_by::text, b.registered_at
      FROM bad_outside_riders b
     WHERE b.company_id IN (SELECT corv_own_companies(p_company))
     ORDER BY b.registered_at, b.bad_id
$$;
GRANT EXECUTE ON FUNCTION ca_SelectBadOutsideRider(integer) TO corvantis;
