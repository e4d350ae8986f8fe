-- The whole days p_from to p_to (yyyymmdd, both included) as [from, to);
-- NULL when either is no date.
CREATE OR REPLACE FUNCTION corv_day_range(p_from integer, p_to integer, OUT v_from timestamp, OUT v_to timestamp)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    v_from := to_date(lpad(p_from::text, 8, '0'), 'YYYYMMDD');
    v_to := to_date(lpad(p_to::text, 8, '0'), 'YYYYMMDD') + 1;
    IF to_char(v_from, 'YYYYMMDD')::integer <> p_from OR to_char(v_to - interval '1 day', 'YYYYMMDD')::integer <> p_to THEN
        v_from := NULL;
        v_to := NULL;
    END IF;
EXCEPTION WHEN OTHERS THEN
    v_from := NULL;
    v_to := NULL;
END $$;
