-- A text a procedure stores as the client sent it: refused when it is longer
-- than what its column and the client's field hold (p_max characters), with
-- SQLSTATE 22001 and the message the client shows, never cut. NULL stays NULL.
-- (Stable, not immutable: the planner must not raise it ahead of time.)
CREATE OR REPLACE FUNCTION corv_text_too_long(p_max integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = '22001', MESSAGE = format('입력한 글이 너무 깁니다. %s자까지 입력할 수 있습니다.', p_max);
EXCEPTION WHEN OTHERS OR query_canceled THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = SQLERRM;
END $$;

CREATE OR REPLACE FUNCTION corv_fit(p_text text, p_max integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN length(p_text) > p_max THEN public.corv_text_too_long(p_max) ELSE p_text END
$$;
