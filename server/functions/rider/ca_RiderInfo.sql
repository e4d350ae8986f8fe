-- The card of a rider of the logged-in head office: company name, rider name,
-- number, terminal, mobile, charge balance, registration date, company phone,
-- vehicle kind, map position (0 = none). No row for an unknown rider.
CREATE OR REPLACE FUNCTION ca_RiderInfo(p_rider integer)
RETURNS TABLE (company_name text, rider_name text, rider_no integer, pda_phone text, mobile text,
               balance integer, registered timestamp, company_tel text, car_kind text, pos_x integer,
               pos_y integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_company integer := corv_check_rider(p_rider);
BEGIN
    RETURN QUERY
    SELECT * FROM corv_rider_card(p_rider) WHERE v_company <> 0;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_RiderInfo(integer) TO corvantis;
