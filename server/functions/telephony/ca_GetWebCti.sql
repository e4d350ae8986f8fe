-- One web caller-ID record: the caller's number, the line, the extension and
-- the state text, each within the 19 characters the client reads.
CREATE OR REPLACE FUNCTION ca_GetWebCti(p_id integer)
RETURNS TABLE (r_phone text, r_line text, r_extension text, r_state text)
LANGUAGE sql STABLE AS $$
    SELECT left(c.phone, 19), left(c.line, 19), left(c.extension, 19), left(c.call_state, 19)
      FROM tbWebCti c
     WHERE c.cti_id = p_id
$$;
