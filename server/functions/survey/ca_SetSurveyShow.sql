-- Shows (1) or hides (0) a survey of the session's head office. Only a
-- company that writes surveys. Returns 1, or 0 when nothing changed (no
-- such survey, or it already was so).
CREATE OR REPLACE FUNCTION ca_SetSurveyShow(p_survey integer, p_show integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_survey_writer();
    v_show integer := CASE WHEN COALESCE(p_show, 0) <> 0 THEN 1 ELSE 0 END;
BEGIN
    UPDATE tbSurvey s SET shown = v_show
     WHERE s.survey_id = p_survey AND s.parent_code = r.parent_code AND s.shown <> v_show;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetSurveyShow(integer, integer) TO corvantis;
