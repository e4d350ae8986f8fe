-- One web caller-ID record: the caller's number, the line, the extension and
-- the state text, each within the 19 characters the client reads. Only a
-- record of a company of the logged-in head office, or of none (company 0).
CREATE OR REPLACE FUNCTION ca_GetWebCti(p_id integer)
RETURNS TABLE (r_phone text, r_line text, r_extension text, r_state text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT corv_session();
    SELECT left(c.phone, 19), left(c.line, 19), left(c.extension, 19), left(c.call_state, 19)
      FROM tbWebCti c
     WHERE c.cti_id = p_id
       AND (c.company_id = 0
            OR EXISTS (SELECT 1 FROM companies o
                        WHERE o.company_id = c.company_id AND o.parent_code = corv_session_parent()))
$$;
GRANT EXECUTE ON FUNCTION ca_GetWebCti(integer) TO corvantis;
