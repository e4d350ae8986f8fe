-- A LIKE pattern that finds the text anywhere, with the wildcards of the
-- text itself taken literally.
CREATE OR REPLACE FUNCTION corv_like_contains(p_text text)
RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT '%' || replace(replace(replace(p_text, '\', '\\'), '%', '\%'), '_', '\_') || '%'
$$;

-- The same for a search text that may hold more than the fields it is looked
-- for in: NULL (no row matches, and no row is tried) when the text is
-- longer than p_width characters.
CREATE OR REPLACE FUNCTION corv_search_pattern(p_text text, p_width integer)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(p_text) <= p_width THEN corv_like_contains(p_text) END
$$;
