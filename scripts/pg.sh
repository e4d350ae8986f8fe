#!/usr/bin/env bash
# Starts (or reuses) the project's private PostgreSQL 15 cluster on 127.0.0.1.
# Usage: pg.sh start | stop | status | replica [start|stop|status] | sockdir | logfile | backupdir
#        pg.sh hold PID | release PID   (scripts/run.sh and test.sh)
# hold starts the cluster like start and notes that the process PID uses it;
# release drops the note, and stops the cluster when a hold started it and
# no process that holds it is left.
source "$(dirname "$0")/common.sh"

PGHOME="$(pg_home)"
PGDATA="$PGHOME/data"
PGSOCK="$PGHOME/sock"
PGLOG="$PGHOME/server.log"

as_pg() { runuser -u postgres -- "$@"; }

init_cluster() {
  say "creating the private PostgreSQL cluster in $PGHOME"
  mkdir -p "$PGHOME"
  chown postgres:postgres "$PGHOME"
  chmod 700 "$PGHOME"
  as_pg mkdir -p "$PGDATA" "$PGSOCK"
  as_pg "$PGBIN/initdb" -D "$PGDATA" -U postgres --auth-local=peer --auth-host=scram-sha-256 \
      -E UTF8 --locale=C.UTF-8 >/dev/null
  cat >>"$PGDATA/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $PGPORT
unix_socket_directories = '$PGSOCK'
max_connections = 300
fsync = off
synchronous_commit = off
full_page_writes = off
log_min_messages = warning
log_statement = 'none'
CONF
}

# Settings a cluster made by older scripts gets too (each added once, when
# postgresql.conf does not set it yet):
# - each error's SQLSTATE in the log (tests/server/server_log_check.sh tells
#   the server's own refusals from other errors by it);
# - the job scheduler (pg_cron), loaded with the server: the server's
#   periodic jobs (the connection guard, the archive, the send log's
#   clean-up, the backup) run inside it, scheduled by scripts/db-load.sh in
#   the cluster's own database; only their failures reach the log.
ADDED_SETTINGS=(
  "log_error_verbosity = verbose"
  "shared_preload_libraries = 'pg_cron'"
  "cron.database_name = 'postgres'"
  "cron.max_running_jobs = 8"
  "cron.log_statement = off"
  "max_worker_processes = 24"
)
# Settings kept at these values, whatever set them otherwise (postgresql.conf
# or ALTER SYSTEM): the scheduler runs each job on a connection of its own,
# as the superuser over the cluster's socket (peer authentication of the
# server's account), never in a background worker, whose slots any login can
# take with parallel queries (max_parallel_workers is each session's own
# setting); and the superuser keeps connections of its own when the logins
# have taken every other one (the jobs, the guard's connection to a
# database, the backup's dump, the administration at the console).
KEPT_SETTINGS=(
  "cron.use_background_workers = off"
  "cron.host = '$PGSOCK'"
  "superuser_reserved_connections = 10"
)
ensure_settings() {
  local line name
  for line in "${ADDED_SETTINGS[@]}"; do
    name="${line%% =*}"
    as_pg grep -q "^${name//./\\.} *=" "$PGDATA/postgresql.conf" || \
      echo "$line" | as_pg tee -a "$PGDATA/postgresql.conf" >/dev/null
  done
  for line in "${KEPT_SETTINGS[@]}"; do
    name="${line%% =*}"
    [[ -f "$PGDATA/postgresql.auto.conf" ]] && as_pg sed -i "/^${name//./\\.} *=/d" "$PGDATA/postgresql.auto.conf"
    as_pg grep -qxF "$line" "$PGDATA/postgresql.conf" && continue
    as_pg sed -i "/^${name//./\\.} *=/d" "$PGDATA/postgresql.conf"
    echo "$line" | as_pg tee -a "$PGDATA/postgresql.conf" >/dev/null
  done
  # A server set up by others may preload libraries of its own: the
  # scheduler is added to them.
  as_pg grep -q "^shared_preload_libraries *=.*pg_cron" "$PGDATA/postgresql.conf" || \
    as_pg sed -i "s/^shared_preload_libraries *= *'\([^']*\)'/shared_preload_libraries = '\1,pg_cron'/; s/= ',pg_cron'/= 'pg_cron'/" \
      "$PGDATA/postgresql.conf"
}

# Whether the running server lacks the scheduler or runs with another value
# of a kept setting (started before they were written: each takes a
# restart). Unknown when the server does not answer: then it is left alone.
restart_needed() {
  local line name value values="" differ
  for line in "${KEPT_SETTINGS[@]}"; do
    name="${line%% =*}"; value="${line#*= }"; value="${value#\'}"; value="${value%\'}"
    values+="${values:+, }('$name', '$value')"
  done
  differ="$(as_pg psql -h "$PGSOCK" -p "$PGPORT" -d postgres -X -q -tA -c \
      "SELECT current_setting('shared_preload_libraries') !~ 'pg_cron'
           OR EXISTS (SELECT 1 FROM (VALUES $values) v (name, value)
                       WHERE current_setting(v.name, true) IS DISTINCT FROM v.value)" 2>/dev/null)" \
    || return 1
  [[ "$differ" == t ]]
}

ensure_secret() {
  # The password of the administration role, made once per checkout and
  # kept 0600 like the password file naming it; the passwords of the head
  # office logins the loader made (office-<code>.pass, scripts/db-load.sh);
  # and the one of the head office logins that test fixtures make.
  local f
  for f in admin.pass fixture.pass; do
    if [[ ! -s "$LOCAL/$f" ]]; then
      (umask 077; head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$LOCAL/$f")
    fi
  done
  write_passfile
}

# The password file: the administration role, each head office login of
# .local/, then every other login (those of the test fixtures). Written
# beside and moved in, so that a client reading it never finds it half made.
write_passfile() {
  local admin fixture f code port
  admin="$(cat "$LOCAL/admin.pass")"; fixture="$(cat "$LOCAL/fixture.pass")"
  (umask 077
   {
     printf '127.0.0.1:%s:*:%s:%s\n' "$PGPORT" "$DB_ADMIN" "$admin"
     printf '%s:%s:*:%s:%s\n' "$PGSOCK" "$PGPORT" "$DB_ADMIN" "$admin"
     # the streaming standby (pg.sh replica) has the same roles
     printf '127.0.0.1:%s:*:%s:%s\n' "$(standby_port "$PGPORT")" "$DB_ADMIN" "$admin"
     for port in "$PGPORT" "$(standby_port "$PGPORT")"; do
       for f in "$LOCAL"/office-*.pass; do
         [[ -s "$f" ]] || continue
         code="${f##*/office-}"; code="${code%.pass}"
         printf '127.0.0.1:%s:*:corvantis_%s:%s\n' "$port" "$code" "$(cat "$f")"
       done
       printf '127.0.0.1:%s:*:*:%s\n' "$port" "$fixture"
     done
   } >"$PGPASSFILE.new.$$" && mv -f "$PGPASSFILE.new.$$" "$PGPASSFILE")
}

write_hba() {
  as_pg tee "$PGDATA/pg_hba.conf" >/dev/null <<HBA
# administration as the postgres account only; everyone else by password
local   all   postgres                 peer
local   replication   postgres         peer
local   all   all                      scram-sha-256
host    all   all      127.0.0.1/32    scram-sha-256
HBA
}

running() { as_pg "$PGBIN/pg_ctl" -D "$PGDATA" status >/dev/null 2>&1; }

start() {
  [[ -x "$PGBIN/pg_ctl" ]] || die "PostgreSQL 15 is not installed (run scripts/install-deps.sh)"
  [[ -f "$PGDATA/PG_VERSION" ]] || init_cluster
  # A cluster made for another port (by older scripts) is not taken over.
  local made_for
  made_for="$(as_pg sed -n 's/^port = \([0-9]*\).*/\1/p' "$PGDATA/postgresql.conf" | tail -n 1)"
  [[ -z "$made_for" || "$made_for" == "$PGPORT" ]] || \
    die "the cluster in $PGHOME listens on port $made_for, not $PGPORT; remove it or set CORVANTIS_PGPORT=$made_for"
  ensure_secret
  write_hba
  ensure_settings
  # The nightly dumps of the backup job (server/privileged/jobs.sql).
  as_pg mkdir -p -m 700 "$PGHOME/backups"
  if running && restart_needed; then
    # Started by older scripts: once, so that the scheduler runs as set here.
    say "restarting PostgreSQL on 127.0.0.1:$PGPORT to load the job scheduler (pg_cron) and its settings"
    as_pg "$PGBIN/pg_ctl" -D "$PGDATA" -m fast -w stop >/dev/null
  fi
  if running; then
    as_pg "$PGBIN/pg_ctl" -D "$PGDATA" reload >/dev/null
  else
    if port_listened "$PGPORT"; then
      die "port $PGPORT is held by $(describe_holder "$PGPORT")
  or set CORVANTIS_PGPORT to a free port"
    fi
    say "starting PostgreSQL on 127.0.0.1:$PGPORT"
    # The server's processes keep memory freed after a call's rows for the
    # next call (at most 32 MB unused at the top of a backend's heap) instead
    # of giving it back and faulting it in again: wide lists are made in
    # about half the time. server/README.md ("Running the server") says the
    # same for an office's own server.
    local tunables="glibc.malloc.trim_threshold=33554432:glibc.malloc.mmap_threshold=8388608"
    if ! as_pg env GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}$tunables" \
        "$PGBIN/pg_ctl" -D "$PGDATA" -l "$PGLOG" -w -t 60 start >/dev/null; then
      tail -20 "$PGLOG" >&2 || true
      die "PostgreSQL could not start (log: $PGLOG)"
    fi
  fi
  ensure_roles
  ensure_job_connections
}

# Each job keeps the host and port that the scheduler connects to for it,
# taken when it was scheduled: jobs scheduled before cron.host was set
# connect as every new one does.
ensure_job_connections() {
  as_pg psql -h "$PGSOCK" -p "$PGPORT" -d postgres -X -q -v ON_ERROR_STOP=1 <<'SQL' >/dev/null
SELECT 'UPDATE cron.job SET nodename = current_setting(''cron.host''), nodeport = current_setting(''port'')::integer
         WHERE nodename IS DISTINCT FROM current_setting(''cron.host'')
            OR nodeport IS DISTINCT FROM current_setting(''port'')::integer'
 WHERE to_regclass('cron.job') IS NOT NULL AND current_setting('cron.host', true) IS NOT NULL \gexec
SQL
}

# The temporary files one connection of the client's may write at most.
TEMP_FILE_LIMIT="256MB"

# The roles (server/README.md, "Roles and the session"): the owner of the
# schema cannot log in; the client's role may only call the client's
# procedures (the grants come with server/); the administration role, a
# member of the owner, creates and clones the databases for scripts and tests.
ensure_roles() {
  local admin; admin="$(cat "$LOCAL/admin.pass")"
  as_pg psql -h "$PGSOCK" -p "$PGPORT" -d postgres -X -q -v ON_ERROR_STOP=1 -v admin="$admin" \
      -v owner="$DB_OWNER" -v client="$DB_USER" -v adminrole="$DB_ADMIN" -v templimit="$TEMP_FILE_LIMIT" <<'SQL' >/dev/null
SET client_min_messages = warning;
SELECT format('CREATE ROLE %I NOLOGIN', :'owner')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'owner') \gexec
SELECT format('CREATE ROLE %I NOLOGIN', :'client')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'client') \gexec
SELECT format('CREATE ROLE %I LOGIN', :'adminrole')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'adminrole') \gexec
SELECT format('ALTER ROLE %I NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE', :'owner') \gexec
-- The client's role holds the grants and logs in no more (an older set-up
-- let it): the head office logins, its members, log in.
SELECT format('ALTER ROLE %I NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT PASSWORD NULL', :'client') \gexec
-- PostgreSQL 15 lets a member that took the client's role (SET ROLE) change
-- that role's own settings and password; they count for nothing while it
-- cannot log in, and go again here.
SELECT format('ALTER ROLE %I RESET ALL', :'client') \gexec
SELECT format('ALTER ROLE %I IN DATABASE %I RESET ALL', :'client', d.datname)
  FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
 WHERE s.setrole = to_regrole(:'client') \gexec
-- The temporary files of a connection (sorts, hashes, rows kept for a
-- function) are bounded: on the client's role and on every head office login
-- (corv_office_login gives a login it makes the client role's value). Only a
-- superuser sets it: no login lifts it, for its connection or its role.
SELECT format('ALTER ROLE %I SET temp_file_limit = %L', :'client', :'templimit') \gexec
SELECT format('ALTER ROLE %I SET temp_file_limit = %L', r.rolname, :'templimit')
  FROM pg_roles r
 WHERE r.rolname ~ '^corvantis_(0|-?[1-9][0-9]{0,8})$' AND NOT r.rolsuper
   AND pg_has_role(r.oid, :'client', 'MEMBER')
   AND NOT EXISTS (SELECT 1 FROM pg_db_role_setting s
                    WHERE s.setrole = r.oid AND s.setdatabase = 0
                      AND 'temp_file_limit=' || :'templimit' = ANY (s.setconfig)) \gexec
SELECT format('ALTER ROLE %I LOGIN NOSUPERUSER CREATEDB NOCREATEROLE INHERIT PASSWORD %L', :'adminrole', :'admin') \gexec
SELECT format('GRANT %I TO %I', :'owner', :'adminrole') \gexec
-- Dropping a test database ends the connections still on it.
SELECT format('GRANT pg_signal_backend TO %I', :'adminrole') \gexec
-- Fixtures watch what the client's connections are doing (pg_stat_activity).
SELECT format('GRANT pg_read_all_stats TO %I', :'adminrole') \gexec
-- The client is a member of no role (an older set-up made it the owner of everything).
SELECT format('REVOKE %I FROM %I', r.rolname, :'client')
  FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid JOIN pg_roles u ON u.oid = m.member
 WHERE u.rolname = :'client' \gexec
-- Only the project's databases take connections and temporary tables from
-- anyone but the administration: not the cluster's own.
REVOKE CONNECT, TEMPORARY ON DATABASE postgres, template1 FROM PUBLIC;
SELECT format('GRANT CONNECT ON DATABASE postgres TO %I', :'adminrole') \gexec
SQL
}

# The processes that hold the cluster, and whether a hold started it.
LEASES="$LOCAL/pg-holds$PORT_SUFFIX"

with_lease_lock() {
  mkdir -p "$LEASES"
  exec 9>"$LEASES/.lock"
  flock 9
  "$@"
  flock -u 9
}

hold() {
  local pid="$1"
  [[ "$pid" =~ ^[0-9]+$ ]] || die "usage: pg.sh hold PID"
  # the server does not inherit the lock's descriptor
  if ! running; then
    start 9>&-
    touch "$LEASES/.started"
  else
    start 9>&-
  fi
  echo "$pid" >"$LEASES/$pid"
}

release() {
  local pid="$1" f live=0
  rm -f "$LEASES/$pid"
  for f in "$LEASES"/[0-9]*; do
    [[ -e "$f" ]] || continue
    if kill -0 "$(basename "$f")" 2>/dev/null; then live=1; else rm -f "$f"; fi
  done
  if ((live == 0)) && [[ -e "$LEASES/.started" ]]; then
    rm -f "$LEASES/.started"
    if running; then
      say "stopping PostgreSQL on 127.0.0.1:$PGPORT"
      as_pg "$PGBIN/pg_ctl" -D "$PGDATA" -m fast stop >/dev/null
    fi
  fi
}

case "${1:-start}" in
  start) start ;;
  stop) running && as_pg "$PGBIN/pg_ctl" -D "$PGDATA" -m fast stop ;;
  hold) with_lease_lock hold "${2:-}" ;;
  release) with_lease_lock release "${2:-}" ;;
  status) running && echo "running: $PGDATA port $PGPORT" || echo "stopped" ;;
  sockdir) echo "$PGSOCK" ;;
  logfile) echo "$PGLOG" ;;
  backupdir) echo "$PGHOME/backups" ;;
  replica) shift; exec bash "$ROOT/scripts/pg-replica.sh" "$@" ;;
  passfile) write_passfile ;;
  *) die "usage: pg.sh start|stop|status|hold PID|release PID|replica [start|stop|status]" ;;
esac
