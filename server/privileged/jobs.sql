-- The periodic jobs of one office database (psql variable db), scheduled by
-- scripts/db-load.sh in the cluster's own database after cluster.sql, as the
-- cluster's superuser. Each runs inside that database as the superuser, the
-- project's own work as the owner role; a job of the same name is replaced.
-- The times are the server's local time.

-- Finished orders of earlier days into the archive, nightly.
SELECT cron.schedule_in_database(:'db' || ' archive', corv_jobs.daily_at('04:00'),
                                 'SET ROLE corvantis_owner; SELECT corv_archive_orders()', :'db', 'postgres');
-- The send-log rows no client can still ask for, hourly.
SELECT cron.schedule_in_database(:'db' || ' send log', '7 * * * *',
                                 'SET ROLE corvantis_owner; SELECT corv_send_log_prune()', :'db', 'postgres');
-- A dump of the database (tables, functions with their settings and grants,
-- the privileges the loader set in the catalogue), nightly, into the
-- cluster's backup folder (psql variable backupdir): written beside the last
-- one and moved over it once complete, readable by the server's account only.
SELECT cron.schedule_in_database(:'db' || ' backup', corv_jobs.daily_at('03:30'),
    format('COPY (SELECT 1) TO PROGRAM %L',
           format('umask 077 && %s -h %s -p %s -Fc -d %s -f %s && mv -f %s %s',
                  corv_jobs.shell_quoted(:'pgbin' || '/pg_dump'), corv_jobs.shell_quoted(:'sockdir'),
                  corv_jobs.shell_quoted(:'port'), corv_jobs.shell_quoted(:'db'),
                  corv_jobs.shell_quoted(:'backupdir' || '/' || :'db' || '.dump.new'),
                  corv_jobs.shell_quoted(:'backupdir' || '/' || :'db' || '.dump.new'),
                  corv_jobs.shell_quoted(:'backupdir' || '/' || :'db' || '.dump'))),
    :'db', 'postgres');
