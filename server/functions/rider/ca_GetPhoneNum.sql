-- A phone number to send a text to, digits only: kind 0 is the rider's
-- mobile number (the PDA number when no mobile is stored). No row for an
-- unknown rider or another kind.
CREATE OR REPLACE FUNCTION ca_GetPhoneNum(p_id integer, p_kind integer)
RETURNS TABLE (phone text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT corv_check_company(r.company_id) FROM riders r WHERE r.rider_id = p_id;
    SELECT left(regexp_replace(CASE WHEN btrim(r.mobile) <> '' THEN r.mobile ELSE r.pda_phone END,
                               '[^0-9]', '', 'g'), 40)
      FROM riders r
     WHERE p_kind = 0 AND r.rider_id = p_id
$$;
GRANT EXECUTE ON FUNCTION ca_GetPhoneNum(integer, integer) TO corvantis;
