-- A company's fees and the dates from which they apply, for its fare
-- settings window; no row for a company without stored settings. Only for a
-- company of the session's head office. A date never set reads as today.
CREATE OR REPLACE FUNCTION ca_GetComPrice(p_company integer)
RETURNS TABLE (quick_rider integer, subway_rider integer, company_amount integer, rider_count integer,
               coalition_fee integer, mutual_fee integer, start1 timestamp, start2 timestamp, start3 timestamp,
               daily_fee integer, daily_start timestamp)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
BEGIN
    RETURN QUERY
        SELECT s.quick_rider, s.subway_rider, s.company_amount, s.rider_count, s.coalition_fee, s.mutual_fee,
               COALESCE(s.start1, current_date)::timestamp, COALESCE(s.start2, current_date)::timestamp,
               COALESCE(s.start3, current_date)::timestamp, s.daily_fee,
               COALESCE(s.daily_fee_date, current_date)::timestamp
          FROM company_price_settings s
         WHERE s.company_id = p_company;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetComPrice(integer) TO corvantis;
