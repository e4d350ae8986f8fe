-- Indexes, constraints, defaults and triggers run their functions with
-- whatever search path the session has: autovacuum, ANALYZE by the
-- administrator and a restore of a dump run them with none. Such a function
-- names its helpers with their schema, or fixes its own search path
-- (the loader's check refuses a database where one does neither).

-- The pieces' index expression: qualified, so that it stays one inlinable
-- SQL expression (a SET clause would stop the inlining).
CREATE OR REPLACE FUNCTION corv_short_pieces(p_text text)
RETURNS text[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN strpos(p_text, E'\x01') = 0
                THEN string_to_array(lower(p_text), NULL)
                     || string_to_array(regexp_replace(substr(regexp_replace(lower(p_text), '(.)', '\1\1', 'g'), 2),
                                                       '(..)', E'\\1\x01', 'g'), E'\x01')
                ELSE public.corv_short_pieces_query(p_text) END
$$;

-- Trigger functions that read tables or call helpers: their own search path.
ALTER FUNCTION riders_status_row() SET search_path = public, pg_temp;
ALTER FUNCTION tbOrder_rider_touch() SET search_path = public, pg_temp;
ALTER FUNCTION tbOrder_send_log() SET search_path = public, pg_temp;
ALTER FUNCTION server_settings_send_log() SET search_path = public, pg_temp;
ALTER FUNCTION tbWebCti_send_log() SET search_path = public, pg_temp;
ALTER FUNCTION login_failures_office() SET search_path = public, pg_temp;
ALTER FUNCTION tbCallMoney_fill() SET search_path = public, pg_temp;
