# The port of the checkout's private PostgreSQL cluster; sourced by common.sh.
#
# A checkout keeps the port its cluster listens on in .local/pgport (54329
# until it chooses another). run.sh and test.sh call choose_port before
# anything else: a port another program holds is reported at once with the
# command that frees it when CORVANTIS_PGPORT names it, and otherwise skipped
# for the next free one (in steps of 10, so that the standby's port, see
# standby_port, stays free). Ports chosen are noted machine-wide in
# $PORT_REGISTRY, so that a second checkout does not take the port of a
# cluster that is only stopped.
# Needs nothing beyond bash and /proc: it runs before the package step.

DEFAULT_PGPORT=54329
PORT_REGISTRY="${CORVANTIS_PORT_REGISTRY:-/var/tmp/corvantis-ports}"

# The port this checkout used last (54329 when none was kept).
remembered_port() {
  local p=""
  [[ -r "$LOCAL/pgport" ]] && p="$(tr -dc '0-9' <"$LOCAL/pgport")"
  if [[ "$p" =~ ^[0-9]+$ ]] && ((p > 1024 && p < 65535)); then echo "$p"; else echo "$DEFAULT_PGPORT"; fi
}

# The streaming standby's port: the first odd port after the cluster's.
# connect() takes even local ports first, so under many short connections
# an even port is nearly always held by some client's TIME_WAIT socket and
# a server cannot bind it.
standby_port() { echo $(( ($1 + 1) | 1 )); }

# Sets the port and everything named after it.
use_port() {
  PGPORT="$1"
  PORT_SUFFIX=""
  [[ "$PGPORT" == "$DEFAULT_PGPORT" ]] || PORT_SUFFIX="-$PGPORT"
  export PGPASSFILE="$LOCAL/pgpass$PORT_SUFFIX"
  export CORVANTIS_DB_PORT="$PGPORT"
}

# The socket inode of a TCP listener on the port (any address), empty when
# nothing listens there.
listener_inode() {
  local hex
  hex="$(printf '%04X' "$1")"
  awk -v port="$hex" 'FNR > 1 && $4 == "0A" { n = split($2, a, ":"); if (a[n] == port) { print $10; exit } }' \
      /proc/net/tcp /proc/net/tcp6 2>/dev/null
}

port_listened() { [[ -n "$(listener_inode "$1")" ]]; }

# The process holding a listening socket of the port; empty when it cannot be seen.
listener_pid() {
  local inode fd
  inode="$(listener_inode "$1")"
  [[ -n "$inode" ]] || return 0
  fd="$(find /proc/[0-9]*/fd -maxdepth 1 -lname "socket:\[$inode\]" -print -quit 2>/dev/null)"
  [[ -z "$fd" ]] || { fd="${fd#/proc/}"; echo "${fd%%/*}"; }
}

# This checkout's cluster for a port, where it would be.
cluster_dirs_for() {
  local suffix=""
  [[ "$1" == "$DEFAULT_PGPORT" ]] || suffix="-$1"
  echo "$ROOT/.pg$suffix/data"
  echo "/var/tmp/corvantis-pg-$(printf '%s' "$ROOT" | md5sum | cut -c1-10)$suffix/data"
}

# Whether this checkout's cluster of that port runs (its server then holds the port).
own_cluster_running() {
  local port="$1" dir pid
  while read -r dir; do
    [[ -r "$dir/postmaster.pid" && "$(sed -n 4p "$dir/postmaster.pid")" == "$port" ]] || continue
    pid="$(sed -n 1p "$dir/postmaster.pid")"
    [[ "$pid" =~ ^[0-9]+$ && "$(cat "/proc/$pid/comm" 2>/dev/null)" == postgres* ]] && return 0
  done < <(cluster_dirs_for "$port")
  return 1
}

# What holds the port and the command that frees it, for a message.
describe_holder() {
  local port="$1" pid comm data checkout
  pid="$(listener_pid "$port")"
  if [[ -z "$pid" ]]; then
    printf 'another program (see: ss -ltnp "sport = :%s")' "$port"
    return
  fi
  comm="$(cat "/proc/$pid/comm" 2>/dev/null || echo '?')"
  data="$(readlink "/proc/$pid/cwd" 2>/dev/null || true)"
  if [[ "$comm" == postgres* && -f "$data/PG_VERSION" ]]; then
    checkout="${data%/.pg*/data}"
    if [[ "$checkout" != "$data" && -f "$checkout/scripts/pg.sh" ]]; then
      printf 'the PostgreSQL cluster of the checkout %s (pid %s)\n  free it with:  CORVANTIS_PGPORT=%s bash %s/scripts/pg.sh stop' \
        "$checkout" "$pid" "$port" "$checkout"
    else
      printf 'the PostgreSQL cluster in %s (pid %s)\n  free it with:  runuser -u %s -- %s -D %s -m fast stop' \
        "$data" "$pid" "$(stat -c %U "$data")" "$PGBIN/pg_ctl" "$data"
    fi
  else
    printf '%s (pid %s: %s)\n  free it with:  kill %s' "$comm" "$pid" \
      "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c1-120)" "$pid"
  fi
}

# Whether another checkout that still exists noted the port as its own.
reserved_elsewhere() {
  local f="$PORT_REGISTRY/$1" owner
  [[ -r "$f" ]] || return 1
  owner="$(cat "$f")"
  [[ "$owner" != "$ROOT" && -d "$owner" && "$(tr -dc '0-9' <"$owner/.local/pgport" 2>/dev/null)" == "$1" ]]
}

# Whether the port serves this checkout: nothing listens there, or its own
# cluster does.
port_free_for_us() {
  port_listened "$1" || return 0
  own_cluster_running "$1"
}

# Decides the port before the package step (see the top of this file) and
# exports it as CORVANTIS_PGPORT for the scripts that follow.
choose_port() {
  mkdir -p "$PORT_REGISTRY"
  chmod 755 "$PORT_REGISTRY" 2>/dev/null || true
  exec 8>"$PORT_REGISTRY/.lock"
  flock 8
  local port
  if [[ -n "${CORVANTIS_PGPORT:-}" ]]; then
    port="$CORVANTIS_PGPORT"
    [[ "$port" =~ ^[0-9]+$ ]] && ((port > 1024 && port < 65535)) || die "CORVANTIS_PGPORT=$port is not a port"
    if ! port_free_for_us "$port"; then
      flock -u 8
      die "port $port (CORVANTIS_PGPORT) is held by $(describe_holder "$port")
  or choose another port:  CORVANTIS_PGPORT=<port> bash scripts/$(basename "$0")"
    fi
  else
    local first tries=0
    first="$(remembered_port)"
    port="$first"
    until port_free_for_us "$port" && ! reserved_elsewhere "$port" &&
          { [[ "$port" == "$first" ]] || ! port_listened "$(standby_port "$port")"; }; do
      port=$((port + 10))
      tries=$((tries + 1))
      ((tries < 100 && port < 65534)) || { flock -u 8; die "no free port found from $first on"; }
    done
    if [[ "$port" != "$first" ]]; then
      if port_listened "$first"; then
        say "port $first is held by $(describe_holder "$first")"
      else
        say "port $first is kept by the checkout $(cat "$PORT_REGISTRY/$first")"
      fi
      say "this checkout's PostgreSQL uses port $port (kept in .local/pgport)"
    fi
  fi
  echo "$port" >"$LOCAL/pgport"
  if ! reserved_elsewhere "$port"; then echo "$ROOT" >"$PORT_REGISTRY/$port"; fi
  flock -u 8
  exec 8>&-
  use_port "$port"
  export CORVANTIS_PGPORT="$port"
}
