-- The number of working riders and their total balance, over the riders the
-- working-rider search lists: company p_company, or every company of the
-- session's head office for 0 (a company of another head office counts
-- nothing). p_login is the caller's company, which must not be one of another
-- head office. Only an operator with the rider-administration right reads it.
-- The total is held to the 32-bit range.
CREATE OR REPLACE FUNCTION ca_RiderSumMisu(p_company integer, p_login integer)
RETURNS TABLE (rider_count integer, balance_sum integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    IF NOT corv_has_right('rider_admin') THEN
        PERFORM corv_session_refuse('the operator logged in has no right to administer riders');
    END IF;
    PERFORM corv_check_company(p_login);
    RETURN QUERY
    SELECT count(*)::integer,
           GREATEST(LEAST(COALESCE(sum(r.balance::bigint), 0), 2147483647), -2147483648)::integer
      FROM riders r
      JOIN companies c ON c.company_id = r.company_id
     WHERE c.parent_code = v_session.parent_code
       AND (p_company = 0 OR r.company_id = p_company)
       AND NOT r.retired AND NOT r.deleted;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderSumMisu(integer, integer) TO corvantis;
