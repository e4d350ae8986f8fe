-- The fare settings of a company just created: six amounts and their three
-- start dates ('YYYY-MM-DD', empty for none). Only for a company of the
-- session's head office; the session's operator is recorded. Returns 1.
CREATE OR REPLACE FUNCTION ca_SetComPrice(
    p_company integer, p_quick_rider integer, p_subway_rider integer, p_company_amount integer,
    p_rider_count integer, p_coalition_fee integer, p_mutual_fee integer,
    p_start1 text, p_start2 text, p_start3 text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
BEGIN
    PERFORM corv_check_right('settlement');
    INSERT INTO company_price_settings AS s (company_id, quick_rider, subway_rider, company_amount, rider_count,
        coalition_fee, mutual_fee, start1, start2, start3, saved_by)
    VALUES (p_company, p_quick_rider, p_subway_rider, p_company_amount, p_rider_count, p_coalition_fee,
        p_mutual_fee, NULLIF(btrim(p_start1), '')::date, NULLIF(btrim(p_start2), '')::date,
        NULLIF(btrim(p_start3), '')::date, r.user_id)
    ON CONFLICT (company_id) DO UPDATE SET quick_rider = EXCLUDED.quick_rider,
        subway_rider = EXCLUDED.subway_rider, company_amount = EXCLUDED.company_amount,
        rider_count = EXCLUDED.rider_count, coalition_fee = EXCLUDED.coalition_fee,
        mutual_fee = EXCLUDED.mutual_fee, start1 = EXCLUDED.start1, start2 = EXCLUDED.start2,
        start3 = EXCLUDED.start3, saved_by = EXCLUDED.saved_by, changed = localtimestamp(0);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetComPrice(integer, integer, integer, integer, integer, integer, integer,
    text, text, text) TO corvantis;

-- The same with the daily fee and its date, as the company's fare settings
-- window stores them. The last argument (the caller's operator id) is not
-- trusted: the session's operator is recorded.
CREATE OR REPLACE FUNCTION ca_SetComPrice(
    p_company integer, p_quick_rider integer, p_subway_rider integer, p_company_amount integer,
    p_rider_count integer, p_coalition_fee integer, p_mutual_fee integer,
    p_start1 text, p_start2 text, p_start3 text, p_daily_fee integer, p_daily_start text, p_user integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_own_company(p_company);
BEGIN
    PERFORM corv_check_right('settlement');
    INSERT INTO company_price_settings AS s (company_id, quick_rider, subway_rider, company_amount, rider_count,
        coalition_fee, mutual_fee, start1, start2, start3, daily_fee, daily_fee_date, saved_by)
    VALUES (p_company, p_quick_rider, p_subway_rider, p_company_amount, p_rider_count, p_coalition_fee,
        p_mutual_fee, NULLIF(btrim(p_start1), '')::date, NULLIF(btrim(p_start2), '')::date,
        NULLIF(btrim(p_start3), '')::date, p_daily_fee, NULLIF(btrim(p_daily_start), '')::date, r.user_id)
    ON CONFLICT (company_id) DO UPDATE SET quick_rider = EXCLUDED.quick_rider,
        subway_rider = EXCLUDED.subway_rider, company_amount = EXCLUDED.company_amount,
        rider_count = EXCLUDED.rider_count, coalition_fee = EXCLUDED.coalition_fee,
        mutual_fee = EXCLUDED.mutual_fee, start1 = EXCLUDED.start1, start2 = EXCLUDED.start2,
        start3 = EXCLUDED.start3, daily_fee = EXCLUDED.daily_fee, daily_fee_date = EXCLUDED.daily_fee_date,
        saved_by = EXCLUDED.saved_by, changed = localtimestamp(0);
    RETURN 1;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetComPrice(integer, integer, integer, integer, integer, integer, integer,
    text, text, text, integer, text, integer) TO corvantis;
