-- A LIKE pattern that finds the text anywhere, with the wildcards of the
-- text itself taken literally.
CREATE OR REPLACE FUNCTION corv_like_contains(p_text text)
RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT '%' || replace(replace(replace(p_text, '\', '\\'), '%', '\%'), '_', '\_') || '%'
$$;
