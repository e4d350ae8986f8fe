-- Stores an answer for the session's operator and company (the ids the
-- call carries are not used): a filled choice 1 to 10 of a survey the
-- session sees, with the free text typed. Returns the answer's id.
CREATE OR REPLACE FUNCTION ca_SetSurveyResult(p_company integer, p_user integer, p_survey integer,
                                              p_choice integer, p_etc text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    s tbSurvey := corv_survey_visible(r, p_survey);
    v_id integer;
BEGIN
    IF s.survey_id IS NULL THEN
        RAISE EXCEPTION '설문이 없습니다.' USING ERRCODE = 'P0002';
    END IF;
    IF p_choice IS NULL OR p_choice NOT BETWEEN 1 AND 10 OR COALESCE(s.choices[p_choice], '') = '' THEN
        RAISE EXCEPTION '선택한 내용이 올바르지 않습니다.' USING ERRCODE = '22023';
    END IF;
    INSERT INTO tbSurveyResult (survey_id, company_id, user_id, choice, etc)
    VALUES (s.survey_id, r.company_id, r.user_id, p_choice, corv_fit(COALESCE(p_etc, ''), 1023))
    RETURNING result_id INTO v_id;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetSurveyResult(integer, integer, integer, integer, text) TO corvantis;
