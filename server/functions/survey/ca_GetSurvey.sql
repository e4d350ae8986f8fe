-- One survey as the operators answer it: id, question and the ten choices.
-- The group is the session company's own, whatever the call carries.
CREATE OR REPLACE FUNCTION ca_GetSurvey(p_group integer, p_survey integer)
RETURNS TABLE (survey_id integer, title text,
               c1 text, c2 text, c3 text, c4 text, c5 text, c6 text, c7 text, c8 text, c9 text, c10 text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    RETURN QUERY
    SELECT s.survey_id, s.title::text,
           s.choices[1]::text, s.choices[2]::text, s.choices[3]::text, s.choices[4]::text, s.choices[5]::text,
           s.choices[6]::text, s.choices[7]::text, s.choices[8]::text, s.choices[9]::text, s.choices[10]::text
      FROM corv_survey_visible(r, p_survey) s
     WHERE s.survey_id IS NOT NULL;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSurvey(integer, integer) TO corvantis;
