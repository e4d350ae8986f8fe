-- The insured working riders of company p_company (0: every company of the
-- session's head office): company, its call centre, the policy number, the
-- vehicle number, the vehicle kind and the insurer. p_login is the caller's
-- company, refused when it is one of another head office. Only an operator
-- with the rider-admin right reads it.
CREATE OR REPLACE FUNCTION ca_GetRiderBohumSearch(p_company integer, p_login integer)
RETURNS TABLE (rider_id integer, company_id integer, center_code integer, policy_no text, car_no text,
               car_type integer, insurer integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_session session_backends := corv_check_rider_admin();
BEGIN
    PERFORM corv_check_company(p_login);
    RETURN QUERY
    SELECT r.rider_id, r.company_id, c.center_code::integer, left(r.policy_no, 39)::text, left(r.car_no, 39)::text,
           r.car_type, r.insurance_kind::integer
      FROM riders r
      JOIN companies c ON c.company_id = r.company_id
     WHERE c.parent_code = v_session.parent_code AND NOT r.deleted AND NOT r.retired AND r.insurance
       AND (p_company = 0 OR r.company_id = p_company)
     ORDER BY r.company_id, r.rider_no, r.rider_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetRiderBohumSearch(integer, integer) TO corvantis;
