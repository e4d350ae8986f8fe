-- The surveys of a company group of the session's head office (0: those
-- without a group), newest first: id, title, the ten choices, shown.
CREATE OR REPLACE FUNCTION ca_GetSurveyList(p_group integer)
RETURNS TABLE (survey_id integer, title text,
               c1 text, c2 text, c3 text, c4 text, c5 text, c6 text, c7 text, c8 text, c9 text, c10 text,
               shown boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
BEGIN
    IF p_group IS DISTINCT FROM 0 THEN
        PERFORM corv_check_group_of(r, p_group);
    END IF;
    RETURN QUERY
    SELECT s.survey_id, s.title::text,
           s.choices[1]::text, s.choices[2]::text, s.choices[3]::text, s.choices[4]::text, s.choices[5]::text,
           s.choices[6]::text, s.choices[7]::text, s.choices[8]::text, s.choices[9]::text, s.choices[10]::text,
           s.shown = 1
      FROM tbSurvey s
     WHERE s.parent_code = r.parent_code AND s.group_id = p_group
     ORDER BY s.survey_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSurveyList(integer) TO corvantis;
