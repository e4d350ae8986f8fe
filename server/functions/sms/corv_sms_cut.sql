-- The longest start of a text that fits in p_bytes bytes of the code page
-- SMS are sent in (CP949: one byte for ASCII, two for any other character),
-- cut on a character.
CREATE OR REPLACE FUNCTION corv_sms_cut(p_text text, p_bytes integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT COALESCE(string_agg(c, '' ORDER BY k), '')
      FROM (SELECT c, k, sum(CASE WHEN ascii(c) < 128 THEN 1 ELSE 2 END) OVER (ORDER BY k) AS bytes
              FROM unnest(string_to_array(left(COALESCE(p_text, ''), p_bytes), NULL)) WITH ORDINALITY u(c, k)) x
     WHERE x.bytes <= p_bytes
$$;
