-- The rider list of the per-rider order report: the riders of company
-- p_company, or of every company of the session's head office for 0; a
-- company of another head office lists nothing. p_login is the caller's
-- company, refused when it is one of another head office. Only an operator
-- with the rider-admin right reads it.
CREATE OR REPLACE FUNCTION ca_RiderLoad1(p_company integer, p_login integer)
RETURNS TABLE (rider_id integer, company_id integer, name text, rider_no integer, pda_phone text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    IF NOT corv_has_right('rider_admin') THEN
        PERFORM corv_session_refuse('the operator logged in has no right to administer riders');
    END IF;
    PERFORM corv_check_company(p_login);
    RETURN QUERY
    SELECT r.rider_id, r.company_id, left(r.name, 39)::text, r.rider_no::integer, left(r.pda_phone, 39)::text
      FROM riders r
      JOIN companies c ON c.company_id = r.company_id
     WHERE c.parent_code = v_session.parent_code
       AND (p_company = 0 OR r.company_id = p_company)
     ORDER BY r.company_id, r.rider_no, r.rider_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderLoad1(integer, integer) TO corvantis;
