-- The history of one rider of the logged-in head office: every save of his
-- record from the day of p_from to the day of p_to, whole days both
-- ('YYYY-MM-DD HH24:MI:SS'; only the dates count), oldest first. Columns:
-- operator, saved at, rider name, rider number, edit flag (0 new, 1
-- change), what changed. Needs the rider-administration right; another
-- office's rider is refused; an unknown rider or a first day after the last
-- has no rows.
CREATE OR REPLACE FUNCTION ca_GetRiderHistory(p_rider integer, p_from text, p_to text)
RETURNS TABLE (operator_name text, saved_at timestamp, rider_name text, rider_no integer, edit_flag integer,
               content text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_check_rider_admin();
    v_from date := corv_rider_record_time(p_from)::date;
    v_to date := corv_rider_record_time(p_to)::date;
BEGIN
    IF corv_check_rider(p_rider) = 0 OR v_from IS NULL OR v_to IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT h.operator_name::text, h.saved_at::timestamp, h.rider_name::text, h.rider_no, h.edit_flag,
           h.content::text
      FROM rider_history h
     WHERE h.rider_id = p_rider AND h.saved_at >= v_from AND h.saved_at < v_to + 1
     ORDER BY h.saved_at, h.history_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetRiderHistory(integer, text, text) TO corvantis;
