-- The free texts of a survey's answers whose choice is "기타", oldest
-- first; empty texts are left out.
CREATE OR REPLACE FUNCTION ca_GetSurveyResultETC(p_survey integer)
RETURNS TABLE (etc text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    s tbSurvey := corv_survey_results_of(r, p_survey);
BEGIN
    RETURN QUERY
    SELECT a.etc::text FROM tbSurveyResult a
     WHERE a.survey_id = s.survey_id AND s.choices[a.choice] = '기타' AND a.etc <> ''
     ORDER BY a.result_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSurveyResultETC(integer) TO corvantis;
