-- What only the cluster's superuser can make, applied by scripts/db-load.sh
-- as that superuser after the functions (server/README.md, "Roles and the
-- session"). Each function here does one fixed thing; none is granted to
-- the client's roles.

-- Work that must outlive the caller's transaction runs on a connection of
-- its own to this database: over the cluster's own socket, as the superuser
-- that owns these functions (peer authentication of the server's account).
CREATE SCHEMA IF NOT EXISTS corv_autonomous;
REVOKE ALL ON SCHEMA corv_autonomous FROM PUBLIC;
CREATE EXTENSION IF NOT EXISTS dblink SCHEMA corv_autonomous;

-- A value of a connection string, quoted.
CREATE OR REPLACE FUNCTION corv_autonomous.quoted(p_value text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT '''' || replace(replace(p_value, '\', '\\'), '''', '\''') || ''''
$$;

CREATE OR REPLACE FUNCTION corv_autonomous.conninfo() RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT format('host=%s port=%s dbname=%s user=%s application_name=corvantis_autonomous connect_timeout=5',
                  corv_autonomous.quoted(btrim(split_part(current_setting('unix_socket_directories'), ',', 1))),
                  current_setting('port'), corv_autonomous.quoted(current_database()),
                  corv_autonomous.quoted(current_user::text))
$$;

-- A refused login, committed at once (corv_login_check).
CREATE OR REPLACE FUNCTION public.corv_note_login_failure(p_office integer, p_login text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM corv_autonomous.dblink_exec(corv_autonomous.conninfo(),
        format('INSERT INTO public.login_failures (office, login_id) VALUES (%s, %L)',
               COALESCE(p_office, 0), left(COALESCE(p_login, ''), 39)));
END $$;

-- A try of an approval number, committed at once; the request is used up
-- at the limit (ca_AuthInput).
CREATE OR REPLACE FUNCTION public.corv_note_approval_attempt(p_request integer, p_limit integer) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM corv_autonomous.dblink_exec(corv_autonomous.conninfo(),
        format('UPDATE public.pc_approval_requests SET attempts = attempts + 1,'
               ' state = CASE WHEN state = 0 AND attempts + 1 >= %s THEN 2 ELSE state END'
               ' WHERE request_id = %s', COALESCE(p_limit, 0), COALESCE(p_request, 0)));
END $$;

-- The login of a head office: a role corvantis_<code> that may log in, a
-- member of the client's role "corvantis" (which holds the grants), nothing
-- more. Made when it is missing; its password is set then, or again when
-- p_replace. Returns the role's name. For the administration only.
CREATE OR REPLACE FUNCTION public.corv_office_login(p_office integer, p_password text, p_replace boolean)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_role text := 'corvantis_' || p_office;
    v_made boolean := false;
BEGIN
    IF p_office IS NULL THEN
        RAISE EXCEPTION 'a head office login needs the office''s code';
    END IF;
    IF p_password IS NULL OR length(p_password) < 12 THEN
        RAISE EXCEPTION 'the password of a head office login has at least 12 characters';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_role) THEN
        BEGIN
            EXECUTE format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT NOREPLICATION'
                           ' NOBYPASSRLS PASSWORD %L IN ROLE corvantis', v_role, p_password);
            v_made := true;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;  -- made at the same moment by another caller
        END;
    END IF;
    IF p_replace AND NOT v_made THEN
        EXECUTE format('ALTER ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT NOREPLICATION'
                       ' NOBYPASSRLS PASSWORD %L', v_role, p_password);
        EXECUTE format('GRANT corvantis TO %I', v_role);
    END IF;
    RETURN v_role;
END $$;

REVOKE ALL ON FUNCTION public.corv_note_login_failure(integer, text),
                       public.corv_note_approval_attempt(integer, integer),
                       public.corv_office_login(integer, text, boolean) FROM PUBLIC, :"owner";
GRANT EXECUTE ON FUNCTION public.corv_note_login_failure(integer, text),
                          public.corv_note_approval_attempt(integer, integer) TO :"owner";
GRANT EXECUTE ON FUNCTION public.corv_office_login(integer, text, boolean) TO :"adminrole";
