-- The start-up's version row of a program: its version, the server's clock,
-- the updater's version and the SHA-256 of both published files. No row for
-- a program the table does not name. Called before the login.
CREATE OR REPLACE FUNCTION ca_GetVersion(p_program text)
RETURNS TABLE (version text, server_time timestamp(3), up_version text, sha256 text, up_sha256 text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT v.Version::text, GetDate(), v.UpVersion::text, v.Sha256::text, v.UpSha256::text
      FROM tbVersion v
     WHERE v.Program = p_program
$$;
GRANT EXECUTE ON FUNCTION ca_GetVersion(text) TO corvantis;
