#!/usr/bin/env bash
# The streaming standby of the private cluster, read-only (hot standby), on
# the first odd port after the cluster's (standby_port in ports.sh): a base
# backup taken over a replication slot, then the WAL streamed from the
# primary. The past-order search's backup connection
# (DATABASE/BackupServer, BackupPort, BackupDatabase) may point at it.
#   pg.sh replica [start]   make it (the first time) and start it
#   pg.sh replica stop      stop it; the slot and its data stay, so the next
#                           start catches up (the primary keeps at most
#                           max_slot_wal_keep_size of WAL for it)
#   pg.sh replica status
source "$(dirname "$0")/common.sh"

PGHOME="$(pg_home)"
PGDATA="$PGHOME/data"
PGSOCK="$PGHOME/sock"
SBPORT="$(standby_port "$PGPORT")"
SBHOME="$PGHOME/standby"
SBDATA="$SBHOME/data"
SBSOCK="$SBHOME/sock"
SBLOG="$SBHOME/server.log"
SLOT="corvantis_standby"
WAL_KEEP="2GB"

as_pg() { runuser -u postgres -- "$@"; }
primary_sql() { as_pg psql -h "$PGSOCK" -p "$PGPORT" -d postgres -X -q -tA -v ON_ERROR_STOP=1 -c "$1"; }
primary_running() { as_pg "$PGBIN/pg_ctl" -D "$PGDATA" status >/dev/null 2>&1; }
running() { [[ -f "$SBDATA/PG_VERSION" ]] && as_pg "$PGBIN/pg_ctl" -D "$SBDATA" status >/dev/null 2>&1; }

# What the standby must have at least as much of as the primary (hot
# standby refuses to run with less), written again at every start.
standby_settings() {
  local name value
  echo "# the standby's own settings (scripts/pg.sh replica)"
  echo "port = $SBPORT"
  echo "unix_socket_directories = '$SBSOCK'"
  echo "hot_standby = on"
  for name in max_connections max_worker_processes max_wal_senders max_prepared_transactions \
              max_locks_per_transaction; do
    value="$(primary_sql "SHOW $name")"
    echo "$name = $value"
  done
}

# The bound on the WAL the primary keeps for the slot.
wal_keep() {
  if [[ "$(primary_sql "SHOW max_slot_wal_keep_size")" != "$1" ]]; then
    primary_sql "ALTER SYSTEM SET max_slot_wal_keep_size = '$1'" >/dev/null
    primary_sql "SELECT pg_reload_conf()" >/dev/null
  fi
}

# A new standby starts behind by all the WAL written while its base backup
# was taken (databases made meanwhile write much of it): the bound comes back
# once the standby is within half of it.
bound_when_caught_up() {
  local near try
  for ((try = 0; try < 240; try++)); do
    near="$(primary_sql "SELECT pg_wal_lsn_diff(pg_current_wal_lsn(), restart_lsn) < pg_size_bytes('$WAL_KEEP') / 2
                           FROM pg_replication_slots WHERE slot_name = '$SLOT' AND active")"
    if [[ "$near" == t ]]; then
      wal_keep "$WAL_KEEP"
      return 0
    fi
    sleep 0.5
  done
  say "warning: the standby has not caught up yet; the primary keeps its WAL for it without a bound until pg.sh replica stop"
}

make_standby() {
  say "taking a base backup of 127.0.0.1:$PGPORT for the standby"
  as_pg rm -rf "$SBDATA"
  as_pg mkdir -p "$SBHOME" "$SBSOCK"
  as_pg chmod 700 "$SBHOME"
  # A slot left by an earlier standby holds WAL for nobody.
  primary_sql "SELECT pg_drop_replication_slot('$SLOT') FROM pg_replication_slots
               WHERE slot_name = '$SLOT' AND NOT active" >/dev/null
  # Without the bound while the backup is taken: the slot must keep every
  # WAL file written meanwhile, or the primary ends the backup's stream.
  wal_keep -1
  if ! as_pg "$PGBIN/pg_basebackup" -h "$PGSOCK" -p "$PGPORT" -U postgres -D "$SBDATA" \
        -X stream -C -S "$SLOT" -R -c fast >/dev/null; then
    wal_keep "$WAL_KEEP"
    die "the base backup failed"
  fi
}

start() {
  # The primary running, with the replication entry of its access rules.
  bash "$ROOT/scripts/pg.sh" start
  if running; then
    echo "standby running: $SBDATA port $SBPORT"
    return 0
  fi
  if (exec 3<>/dev/tcp/127.0.0.1/"$SBPORT") 2>/dev/null; then
    die "port $SBPORT is taken by another program; the standby goes on the first odd port after CORVANTIS_PGPORT"
  fi
  # A standby whose slot is gone or has lost WAL it needs is made again.
  # Otherwise bounded: a standby that stays down cannot fill the disk with
  # kept WAL.
  local slot made=0
  slot="$(primary_sql "SELECT wal_status FROM pg_replication_slots WHERE slot_name = '$SLOT'")"
  if [[ ! -f "$SBDATA/PG_VERSION" || -z "$slot" || "$slot" == lost ]]; then
    make_standby
    made=1
  else
    wal_keep "$WAL_KEEP"
  fi
  local conf="$SBDATA/postgresql.conf" settings
  settings="$(standby_settings)"
  as_pg sed -i '/^# the standby.s own settings/,$d' "$conf"
  printf '%s\n' "$settings" | as_pg tee -a "$conf" >/dev/null
  say "starting the standby on 127.0.0.1:$SBPORT"
  # A client's connection may hold the port for a moment as its own local
  # port (the port lies in the range handed out for those): try again then.
  local try
  for try in 1 2 3 4 5; do
    if as_pg "$PGBIN/pg_ctl" -D "$SBDATA" -l "$SBLOG" -w -t 120 start >/dev/null; then
      ((made)) && bound_when_caught_up
      return 0
    fi
    tail -20 "$SBLOG" | grep -q 'could not bind' || break
    sleep 1
  done
  tail -20 "$SBLOG" >&2 || true
  wal_keep "$WAL_KEEP"
  die "the standby could not start (log: $SBLOG)"
}

stop() {
  if running; then
    as_pg "$PGBIN/pg_ctl" -D "$SBDATA" -m fast -w stop >/dev/null
    say "standby on $SBPORT stopped"
  fi
  if primary_running; then wal_keep "$WAL_KEEP"; fi
}

status() {
  if running; then
    echo "standby running: $SBDATA port $SBPORT"
  else
    echo "standby stopped"
  fi
  if primary_running; then
    primary_sql "SELECT 'slot ' || slot_name || ': ' || COALESCE(wal_status, '?') || CASE WHEN active THEN ', streaming'
                        ELSE ', not connected' END FROM pg_replication_slots WHERE slot_name = '$SLOT'"
    primary_sql "SELECT 'replay lag: ' || COALESCE(replay_lag::text, '0') || ' (' || state || ')'
                   FROM pg_stat_replication WHERE application_name <> 'pg_basebackup'"
  fi
}

case "${1:-start}" in
  start) start ;;
  stop) stop ;;
  status) status ;;
  *) die "usage: pg.sh replica [start] | replica stop | replica status" ;;
esac
