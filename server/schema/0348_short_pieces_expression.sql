-- Every customer row written computes the pieces of its name and business
-- name for their GIN indexes (0267). As a query each (a plan run per row),
-- they took most of the time of renaming thousands of customers at once.
-- The same pieces, without a query: the letters, and the pairs read from the
-- text with each letter doubled and the first dropped ("abc": "abbcc", cut
-- after every second letter: "ab", "bc", "c"). The array's order and repeats
-- differ; the set is the same, and only the set counts for @> and the index.
-- A text holding the cut mark (U+0001) takes the query.
CREATE OR REPLACE FUNCTION corv_short_pieces_query(p_text text)
RETURNS text[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT coalesce(array_agg(DISTINCT substr(l, i, n)), '{}')
      FROM (SELECT lower(p_text) AS l) s, generate_series(1, 2) n, generate_series(1, length(l) - n + 1) i
$$;

-- One expression, so that the planner inlines it (in the index and in the
-- searches alike): not STRICT, a NULL text still gives NULL.
CREATE OR REPLACE FUNCTION corv_short_pieces(p_text text)
RETURNS text[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN strpos(p_text, E'\x01') = 0
                THEN string_to_array(lower(p_text), NULL)
                     || string_to_array(regexp_replace(substr(regexp_replace(lower(p_text), '(.)', '\1\1', 'g'), 2),
                                                       '(..)', E'\\1\x01', 'g'), E'\x01')
                ELSE corv_short_pieces_query(p_text) END
$$;
