-- Whether the session's company writes surveys.
CREATE OR REPLACE FUNCTION corv_survey_writer(r session_backends) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM survey_writers w WHERE w.company_id = r.company_id)
$$;

-- The session, refused unless its company writes surveys.
CREATE OR REPLACE FUNCTION corv_check_survey_writer() RETURNS session_backends
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r session_backends := corv_session();
BEGIN
    IF NOT corv_survey_writer(r) THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = '설문을 바꿀 권한이 없습니다.';
    END IF;
    RETURN r;
END $$;

-- The company group of the session's company (0 without one).
CREATE OR REPLACE FUNCTION corv_session_group(r session_backends) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT c.group_code FROM companies c WHERE c.company_id = r.company_id), 0)::integer
$$;

-- A survey the session may see: one of its head office, of its company's
-- group and shown; a writing company sees every survey of the head office.
CREATE OR REPLACE FUNCTION corv_survey_visible(r session_backends, p_survey integer) RETURNS tbSurvey
LANGUAGE sql STABLE AS $$
    SELECT s.* FROM tbSurvey s
     WHERE s.survey_id = p_survey AND s.parent_code = r.parent_code
       AND (corv_survey_writer(r) OR (s.group_id = corv_session_group(r) AND s.shown = 1))
$$;

-- A survey whose results the session may read: one of its head office and
-- of its company's group; a writing company reads every one of the head office.
CREATE OR REPLACE FUNCTION corv_survey_results_of(r session_backends, p_survey integer) RETURNS tbSurvey
LANGUAGE sql STABLE AS $$
    SELECT s.* FROM tbSurvey s
     WHERE s.survey_id = p_survey AND s.parent_code = r.parent_code
       AND (corv_survey_writer(r) OR s.group_id = corv_session_group(r))
$$;
