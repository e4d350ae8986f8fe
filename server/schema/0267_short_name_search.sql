-- Name searches of one or two letters ("김", "민준"): a trigram index cannot
-- serve them (a trigram needs three letters), so every name was read. The
-- names' one- and two-letter pieces, lower-cased as ILIKE compares them, are
-- indexed; a search of that length asks for its piece and then applies the
-- same ILIKE as before, so it finds exactly the same rows.
CREATE OR REPLACE FUNCTION corv_short_pieces(p_text text)
RETURNS text[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT coalesce(array_agg(DISTINCT substr(l, i, n)), '{}')
      FROM (SELECT lower(p_text) AS l) s, generate_series(1, 2) n, generate_series(1, length(l) - n + 1) i
$$;

-- The piece a search text asks for: the lower-cased text when it has one or
-- two letters, else NULL (longer texts go through the trigram indexes).
CREATE OR REPLACE FUNCTION corv_short_piece(p_text text)
RETURNS text[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT CASE WHEN length(p_text) BETWEEN 1 AND 2 THEN ARRAY[lower(p_text)] END
$$;

CREATE INDEX customers_name_short ON customers USING gin (corv_short_pieces(name));
CREATE INDEX customers_bizname_short ON customers USING gin (corv_short_pieces(biz_name));
