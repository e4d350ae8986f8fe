-- The ten choices of a survey the session may see, each with its votes:
-- one row of (choice text, votes) for choices 1 to 10.
CREATE OR REPLACE FUNCTION ca_GetSurveyResultOne(p_survey integer)
RETURNS TABLE (c1 text, n1 integer, c2 text, n2 integer, c3 text, n3 integer, c4 text, n4 integer,
               c5 text, n5 integer, c6 text, n6 integer, c7 text, n7 integer, c8 text, n8 integer,
               c9 text, n9 integer, c10 text, n10 integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
DECLARE
    r session_backends := corv_session();
    s tbSurvey := corv_survey_results_of(r, p_survey);
    v integer[] := array_fill(0, ARRAY[10]);
    x record;
BEGIN
    IF s.survey_id IS NULL THEN
        RETURN;
    END IF;
    FOR x IN SELECT a.choice, count(*)::integer AS votes FROM tbSurveyResult a
              WHERE a.survey_id = s.survey_id GROUP BY a.choice LOOP
        v[x.choice] := x.votes;
    END LOOP;
    RETURN QUERY SELECT
        s.choices[1]::text, v[1], s.choices[2]::text, v[2], s.choices[3]::text, v[3], s.choices[4]::text, v[4],
        s.choices[5]::text, v[5], s.choices[6]::text, v[6], s.choices[7]::text, v[7], s.choices[8]::text, v[8],
        s.choices[9]::text, v[9], s.choices[10]::text, v[10];
END;
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;
GRANT EXECUTE ON FUNCTION ca_GetSurveyResultOne(integer) TO corvantis;
