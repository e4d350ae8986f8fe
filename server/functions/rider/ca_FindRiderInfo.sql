-- A rider of the logged-in head office: company name, rider name, number and
-- balance. No row for an unknown rider.
CREATE OR REPLACE FUNCTION ca_FindRiderInfo(p_rider integer)
RETURNS TABLE (company_name text, rider_name text, rider_no integer, balance integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_check_rider(p_rider);
BEGIN
    RETURN QUERY
    SELECT left(COALESCE(c.name, ''), 39)::text, left(r.name, 39)::text, r.rider_no::integer, r.balance::integer
      FROM riders r LEFT JOIN companies c ON c.company_id = r.company_id
     WHERE r.rider_id = p_rider AND v_company <> 0;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_FindRiderInfo(integer) TO corvantis;
