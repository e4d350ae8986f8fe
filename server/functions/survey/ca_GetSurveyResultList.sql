-- The surveys of the session company's group in its head office, newest
-- first: id, registration date, question, group. The group and company the
-- call carries are not used.
CREATE OR REPLACE FUNCTION ca_GetSurveyResultList(p_group integer, p_company integer)
RETURNS TABLE (survey_id integer, written timestamp, title text, group_id integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    v_group integer := corv_session_group(r);
BEGIN
    RETURN QUERY
    SELECT s.survey_id, s.written::timestamp, s.title::text, s.group_id
      FROM tbSurvey s
     WHERE s.parent_code = r.parent_code AND s.group_id = v_group
     ORDER BY s.written DESC, s.survey_id DESC;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSurveyResultList(integer, integer) TO corvantis;
