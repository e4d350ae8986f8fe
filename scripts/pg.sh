#!/usr/bin/env bash
# Starts (or reuses) the project's private PostgreSQL 15 cluster on 127.0.0.1.
# Usage: pg.sh start | stop | status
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

ensure_secret() {
  # The application role's password is made once per checkout and kept 0600.
  if [[ ! -s "$LOCAL/db.pass" ]]; then
    (umask 077; head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$LOCAL/db.pass")
  fi
  (umask 077; printf '127.0.0.1:%s:*:%s:%s\n' "$PGPORT" "$DB_USER" "$(cat "$LOCAL/db.pass")" >"$PGPASSFILE"
   printf '%s:%s:*:%s:%s\n' "$PGSOCK" "$PGPORT" "$DB_USER" "$(cat "$LOCAL/db.pass")" >>"$PGPASSFILE")
}

write_hba() {
  as_pg tee "$PGDATA/pg_hba.conf" >/dev/null <<HBA
# administration as the postgres account only; everyone else by password
local   all   postgres                 peer
local   all   all                      scram-sha-256
host    all   all      127.0.0.1/32    scram-sha-256
HBA
}

running() { as_pg "$PGBIN/pg_ctl" -D "$PGDATA" status >/dev/null 2>&1; }

start() {
  [[ -x "$PGBIN/pg_ctl" ]] || die "PostgreSQL 15 is not installed (run scripts/install-deps.sh)"
  [[ -f "$PGDATA/PG_VERSION" ]] || init_cluster
  ensure_secret
  write_hba
  if running; then
    as_pg "$PGBIN/pg_ctl" -D "$PGDATA" reload >/dev/null
  else
    if (exec 3<>/dev/tcp/127.0.0.1/"$PGPORT") 2>/dev/null; then
      die "port $PGPORT is taken by another program; set CORVANTIS_PGPORT to a free port"
    fi
    say "starting PostgreSQL on 127.0.0.1:$PGPORT"
    if ! as_pg "$PGBIN/pg_ctl" -D "$PGDATA" -l "$PGLOG" -w -t 60 start >/dev/null; then
      tail -20 "$PGLOG" >&2 || true
      die "PostgreSQL could not start (log: $PGLOG)"
    fi
  fi
  # The application role: owns the databases, may create test databases.
  local pw; pw="$(cat "$LOCAL/db.pass")"
  as_pg psql -h "$PGSOCK" -p "$PGPORT" -d postgres -q -v ON_ERROR_STOP=1 -v pw="$pw" <<'SQL' >/dev/null
SELECT format('CREATE ROLE corvantis LOGIN CREATEDB PASSWORD %L', :'pw')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'corvantis') \gexec
SELECT format('ALTER ROLE corvantis PASSWORD %L', :'pw') \gexec
SQL
}

case "${1:-start}" in
  start) start ;;
  stop) running && as_pg "$PGBIN/pg_ctl" -D "$PGDATA" -m fast stop ;;
  status) running && echo "running: $PGDATA port $PGPORT" || echo "stopped" ;;
  sockdir) echo "$PGSOCK" ;;
  *) die "usage: pg.sh start|stop|status" ;;
esac
