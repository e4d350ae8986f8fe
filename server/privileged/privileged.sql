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
-- more, with at most office_connection_limit connections (server_settings of
-- this database), and temporary files no larger than the client role's
-- temp_file_limit, neither of which the login can raise itself. Made when it
-- is missing; its password and limits are set then, or again when p_replace.
-- Returns the role's name. For the administration only.
CREATE OR REPLACE FUNCTION public.corv_office_login(p_office integer, p_password text, p_replace boolean)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_role text := 'corvantis_' || p_office;
    v_made boolean := false;
    v_limit integer := GREATEST(1, COALESCE((SELECT s.value FROM public.server_settings s
                                              WHERE s.name = 'office_connection_limit'), 100));
    -- The client role's bound on temporary files (scripts/pg.sh sets it).
    v_temp text := (SELECT substr(c, length('temp_file_limit=') + 1)
                      FROM pg_db_role_setting s, unnest(s.setconfig) c
                     WHERE s.setrole = 'corvantis'::regrole AND s.setdatabase = 0 AND c LIKE 'temp_file_limit=%');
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
                           ' NOBYPASSRLS CONNECTION LIMIT %s PASSWORD %L IN ROLE corvantis',
                           v_role, v_limit, p_password);
            v_made := true;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;  -- made at the same moment by another caller
        END;
    END IF;
    IF p_replace AND NOT v_made THEN
        EXECUTE format('ALTER ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT NOREPLICATION'
                       ' NOBYPASSRLS CONNECTION LIMIT %s PASSWORD %L', v_role, v_limit, p_password);
        EXECUTE format('GRANT corvantis TO %I', v_role);
    END IF;
    IF (v_made OR p_replace) AND v_temp IS NOT NULL THEN
        EXECUTE format('ALTER ROLE %I SET temp_file_limit = %L', v_role, v_temp);
    END IF;
    -- The login uses the client role's grants but may not become that role
    -- (SET ROLE, and then change the role's own settings): a grant option
    -- that servers before 16 do not have.
    IF current_setting('server_version_num')::integer >= 160000 THEN
        EXECUTE format('GRANT corvantis TO %I WITH INHERIT TRUE, SET FALSE', v_role);
    END IF;
    RETURN v_role;
END $$;

-- Ends the connections of head office logins to this database that have sat
-- idle inside a transaction, held one transaction open, or run one
-- statement, longer than the bounds of server_settings
-- (guard_idle_transaction_seconds, guard_transaction_seconds,
-- guard_statement_seconds): what an office's connection holds then holds no
-- other office up for long, whatever that connection set for itself, and
-- statements sent now and then keep no transaction alive. An aborted
-- transaction shows no start and does nothing (every statement but its end
-- is refused): it counts as idle from the last change of state at which a
-- run first found it aborted, as long as each later run finds it so
-- (guard_aborted_transactions). A connection past a bound that waits for a
-- lock of another such connection is not ended for it: the one that holds
-- what it waits for is (at the end of a chain of such waits; the waiter
-- itself only when the chain ends nowhere). Only the backends of logins
-- corvantis_<code> that are members of the client's role are ended, never
-- the administration's or the server's own. The job scheduler runs it every
-- minute (corv_jobs.guard of server/privileged/cluster.sql); the owner
-- role may run it too, no office login may. Returns how many it ended.
CREATE OR REPLACE FUNCTION public.corv_connection_guard() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_idle interval := make_interval(secs => GREATEST(1, COALESCE(
        (SELECT s.value FROM public.server_settings s WHERE s.name = 'guard_idle_transaction_seconds'), 55)));
    v_xact interval := make_interval(secs => GREATEST(1, COALESCE(
        (SELECT s.value FROM public.server_settings s WHERE s.name = 'guard_transaction_seconds'), 55)));
    v_run interval := make_interval(secs => GREATEST(1, COALESCE(
        (SELECT s.value FROM public.server_settings s WHERE s.name = 'guard_statement_seconds'), 300)));
    v_pid integer;
    v_ended integer := 0;
BEGIN
    -- The activity read here is the same for the whole call (one snapshot
    -- per transaction). An aborted transaction found again after runs that
    -- did not look (the scheduler enters this database only while an office
    -- holds a transaction here) may be a new one: it counts from now on.
    DELETE FROM public.guard_aborted_transactions g
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                        WHERE a.pid = g.pid AND a.backend_start = g.backend_start
                          AND a.xact_start IS NULL AND a.state <> 'idle');
    INSERT INTO public.guard_aborted_transactions AS g (pid, backend_start, since, seen)
    SELECT a.pid, a.backend_start, a.state_change, clock_timestamp()
      FROM pg_stat_activity a
     WHERE a.datname = current_database() AND a.backend_type = 'client backend'
       AND a.xact_start IS NULL AND a.state <> 'idle'
    ON CONFLICT (pid, backend_start) DO UPDATE
       SET since = CASE WHEN g.seen < clock_timestamp() - interval '90 seconds' THEN EXCLUDED.since ELSE g.since END,
           seen = EXCLUDED.seen;

    FOR v_pid IN
        WITH RECURSIVE office AS MATERIALIZED (
            SELECT a.pid, a.state, a.state_change, a.xact_start, a.query_start, a.wait_event_type, g.since
              FROM pg_stat_activity a
              JOIN pg_roles r ON r.oid = a.usesysid
              LEFT JOIN public.guard_aborted_transactions g ON g.pid = a.pid AND g.backend_start = a.backend_start
             WHERE a.datname = current_database() AND a.backend_type = 'client backend'
               AND a.pid <> pg_backend_pid()
               AND r.rolname ~ '^corvantis_(0|-?[1-9][0-9]{0,8})$' AND NOT r.rolsuper
               AND pg_has_role(r.oid, 'corvantis', 'MEMBER')),
        past AS (
            SELECT o.pid
              FROM office o
             WHERE (o.state LIKE 'idle in transaction%' AND o.state_change < clock_timestamp() - v_idle)
                OR o.since < clock_timestamp() - v_idle
                OR o.xact_start < clock_timestamp() - v_xact
                OR (o.state IN ('active', 'fastpath function call') AND o.query_start < clock_timestamp() - v_run)),
        -- Which of these connections waits for a lock that which other holds.
        waits AS MATERIALIZED (
            SELECT o.pid, b.pid AS holder
              FROM office o, unnest(pg_blocking_pids(o.pid)) AS b (pid)
             WHERE o.wait_event_type = 'Lock' AND b.pid IN (SELECT pid FROM office)),
        chain (origin, pid) AS (
            SELECT w.pid, w.holder FROM waits w WHERE w.pid IN (SELECT pid FROM past)
            UNION
            SELECT c.origin, w.holder FROM chain c JOIN waits w ON w.pid = c.pid),
        holders AS (
            SELECT c.origin, c.pid FROM chain c WHERE c.pid NOT IN (SELECT pid FROM waits))
        SELECT p.pid FROM past p WHERE p.pid NOT IN (SELECT origin FROM holders)
        UNION
        SELECT h.pid FROM holders h
    LOOP
        IF pg_terminate_backend(v_pid) THEN
            v_ended := v_ended + 1;
        END IF;
    END LOOP;
    RETURN v_ended;
END $$;

REVOKE ALL ON FUNCTION public.corv_note_login_failure(integer, text),
                       public.corv_note_approval_attempt(integer, integer),
                       public.corv_office_login(integer, text, boolean),
                       public.corv_connection_guard() FROM PUBLIC, :"owner";
GRANT EXECUTE ON FUNCTION public.corv_note_login_failure(integer, text),
                          public.corv_note_approval_attempt(integer, integer),
                          public.corv_connection_guard() TO :"owner";
GRANT EXECUTE ON FUNCTION public.corv_office_login(integer, text, boolean) TO :"adminrole";
