-- The server's periodic jobs, run by the job scheduler (pg_cron) that
-- scripts/pg.sh loads with the cluster. Applied by scripts/db-load.sh on every
-- load, as the cluster's superuser, to the cluster's own database "postgres",
-- where the scheduler keeps its jobs. Jobs of one database (the archive, the
-- send log's clean-up, the backup) are scheduled by server/privileged/jobs.sql.
SET client_min_messages = warning;
CREATE EXTENSION IF NOT EXISTS pg_cron;
-- The scheduler is the superuser's alone (the administration connects here).
REVOKE ALL ON SCHEMA cron FROM PUBLIC;

CREATE SCHEMA IF NOT EXISTS corv_jobs;
REVOKE ALL ON SCHEMA corv_jobs FROM PUBLIC;
CREATE EXTENSION IF NOT EXISTS dblink SCHEMA corv_jobs;

-- The connection string of a database of this cluster, over its own socket,
-- as the superuser (peer authentication of the server's account).
CREATE OR REPLACE FUNCTION corv_jobs.conninfo(p_database name) RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT format('host=%s port=%s dbname=%s user=%s application_name=corvantis_guard connect_timeout=5',
                  quote_literal(btrim(split_part(current_setting('unix_socket_directories'), ',', 1))),
                  current_setting('port'), quote_literal(p_database), quote_literal(current_user::text))
$$;

-- The connection guard of every database of the cluster: each database
-- where a head office login has held a transaction open for more than a
-- second, or sits in an aborted one (which shows no start), runs its own
-- corv_connection_guard() (server/privileged/privileged.sql), which ends
-- that office's connections past the bounds of that database's
-- server_settings. No other database is entered: the test templates and the
-- ones being cloned never are. A database that goes away meanwhile, or has
-- no guard, is passed over; nothing here fails the job. Returns how many
-- connections were ended.
CREATE OR REPLACE FUNCTION corv_jobs.guard() RETURNS integer
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_db name;
    v_ended integer := 0;
    v_has boolean;
    v_n integer;
BEGIN
    FOR v_db IN
        SELECT DISTINCT a.datname
          FROM pg_stat_activity a
          JOIN pg_roles r ON r.oid = a.usesysid
          JOIN pg_database d ON d.oid = a.datid
         WHERE a.backend_type = 'client backend'
           AND (a.xact_start < clock_timestamp() - interval '1 second'
             OR (a.xact_start IS NULL AND a.state <> 'idle'))
           AND r.rolname ~ '^corvantis_(0|-?[1-9][0-9]{0,8})$' AND NOT r.rolsuper
           AND pg_has_role(r.oid, 'corvantis', 'MEMBER')
           AND d.datallowconn AND NOT d.datistemplate
    LOOP
        BEGIN
            PERFORM corv_jobs.dblink_connect('corv_guard', corv_jobs.conninfo(v_db));
            SELECT t.has INTO v_has
              FROM corv_jobs.dblink('corv_guard',
                       'SELECT to_regprocedure(''public.corv_connection_guard()'') IS NOT NULL') AS t(has boolean);
            IF v_has THEN
                SELECT t.n INTO v_n
                  FROM corv_jobs.dblink('corv_guard', 'SELECT public.corv_connection_guard()') AS t(n integer);
                v_ended := v_ended + COALESCE(v_n, 0);
            END IF;
            PERFORM corv_jobs.dblink_disconnect('corv_guard');
        EXCEPTION WHEN OTHERS THEN
            IF 'corv_guard' = ANY (corv_jobs.dblink_get_connections()) THEN
                PERFORM corv_jobs.dblink_disconnect('corv_guard');
            END IF;
        END;
    END LOOP;
    RETURN v_ended;
END $$;
REVOKE ALL ON FUNCTION corv_jobs.conninfo(name), corv_jobs.guard() FROM PUBLIC;

-- The guard's job runs it once a minute, the finest the scheduler
-- schedules. It stays short: while one of its jobs runs, the scheduler
-- takes no notice of the server's requests to its processes, and a DROP
-- DATABASE waits for that (the bounds of server_settings allow for the
-- minute between two runs). An earlier load's procedure goes.
DROP PROCEDURE IF EXISTS corv_jobs.guard_minute();

-- The time of day in the scheduler's time (UTC) of a local time of the
-- server's time zone (the cluster's setting), as the minute and hour fields
-- of a schedule. Taken when the loader runs: a zone that moves its clocks
-- moves the job by that hour until the next load.
CREATE OR REPLACE FUNCTION corv_jobs.daily_at(p_local time) RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT to_char(((current_date + p_local) AT TIME ZONE current_setting('TimeZone')) AT TIME ZONE 'UTC',
                   'FMMI FMHH24') || ' * * *'
$$;
REVOKE ALL ON FUNCTION corv_jobs.daily_at(time) FROM PUBLIC;

-- A word of a shell command, quoted.
CREATE OR REPLACE FUNCTION corv_jobs.shell_quoted(p_word text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT '''' || replace(p_word, '''', '''\''''') || ''''
$$;
REVOKE ALL ON FUNCTION corv_jobs.shell_quoted(text) FROM PUBLIC;

SELECT cron.schedule('corvantis guard', '* * * * *', 'SELECT corv_jobs.guard()');
-- The scheduler keeps a row of every run: a week of them.
SELECT cron.schedule('corvantis job history', corv_jobs.daily_at('05:10'),
                     $$DELETE FROM cron.job_run_details WHERE end_time < now() - interval '7 days'$$);
