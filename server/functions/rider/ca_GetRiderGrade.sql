-- The grade of a rider of the session's head office as the return value:
-- 1 to 3 for "1등급" to "3등급"; 0 for an unknown rider or a rider of
-- another head office (an order shared with it names such a rider, whose
-- record stays that office's).
CREATE OR REPLACE FUNCTION ca_GetRiderGrade(p_rider integer)
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    v_session session_backends := corv_session();
BEGIN
    RETURN COALESCE((SELECT LEAST(GREATEST(r.rider_grade, 0), 2) + 1
                       FROM riders r JOIN companies c ON c.company_id = r.company_id
                      WHERE r.rider_id = p_rider AND c.parent_code = v_session.parent_code), 0);
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetRiderGrade(integer) TO corvantis;
