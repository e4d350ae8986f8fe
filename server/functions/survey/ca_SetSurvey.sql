-- Writes a survey of a company group of the session's head office (0: no
-- group), hidden until shown: id 0 adds one, another id rewrites that
-- survey of the head office. Only a company that writes surveys. Returns
-- the survey's id.
CREATE OR REPLACE FUNCTION ca_SetSurvey(p_survey integer, p_group integer, p_title text,
                                        p1 text, p2 text, p3 text, p4 text, p5 text,
                                        p6 text, p7 text, p8 text, p9 text, p10 text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_check_survey_writer();
    v_choices varchar(1023)[];
    v_id integer;
BEGIN
    IF p_group IS DISTINCT FROM 0 THEN
        PERFORM corv_check_group_of(r, p_group);
    END IF;
    SELECT array_agg(left(COALESCE(c, ''), 1023) ORDER BY n) INTO v_choices
      FROM unnest(ARRAY[p1, p2, p3, p4, p5, p6, p7, p8, p9, p10]) WITH ORDINALITY AS t(c, n);
    IF COALESCE(p_survey, 0) = 0 THEN
        INSERT INTO tbSurvey (parent_code, group_id, title, choices)
        VALUES (r.parent_code, p_group, corv_fit(COALESCE(p_title, ''), 1023), v_choices)
        RETURNING survey_id INTO v_id;
    ELSE
        UPDATE tbSurvey s SET group_id = p_group, title = corv_fit(COALESCE(p_title, ''), 1023), choices = v_choices
         WHERE s.survey_id = p_survey AND s.parent_code = r.parent_code
        RETURNING s.survey_id INTO v_id;
        IF v_id IS NULL THEN
            RAISE EXCEPTION '설문이 없습니다.' USING ERRCODE = 'P0002';
        END IF;
    END IF;
    RETURN v_id;
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_SetSurvey(integer, integer, text, text, text, text, text, text, text, text, text, text,
                                       text) TO corvantis;
