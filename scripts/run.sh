#!/usr/bin/env bash
# Sets everything up and starts the client on the demo database.
#   run.sh [--fresh]   --fresh recreates the demo database from server/
# The demo's stand-ins (address services, card-payment pages, start page) run
# on 127.0.0.1 while the client runs; the demo's own profile
# (.local/demo-profile) points the client at them. When the client exits,
# they stop, and so does the cluster when this run started it.
source "$(dirname "$0")/common.sh"
# --- port and cluster (as in test.sh)
choose_port
STANDIN_PIDS=()
stop_standins() {
  local pid
  for pid in "${STANDIN_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${STANDIN_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap 'stop_standins; bash "$ROOT/scripts/pg.sh" release $$' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/pg.sh" hold $$
# --- end of port and cluster
bash "$ROOT/scripts/db-load.sh" demo "$@"
# The caller-ID server double and the phone simulator are built for the
# README's incoming-call steps; the user starts them.
bash "$ROOT/scripts/build.sh" Corvantis corvantis-address-services corvantis-card-pages corvantis-start-page \
  corvantis-cti-server corvantis-phone-sim

# --- the demo's stand-ins, each on a free port of 127.0.0.1
DEMO_PROFILE="$LOCAL/demo-profile"
mkdir -p "$DEMO_PROFILE/Corvantis"

# Starts a stand-in that prints "listening <port>"; its port goes to
# STANDIN_PORT, its output to .local/demo-<log>.log.
start_standin() {
  local name="$1" log="$LOCAL/demo-$2.log" pid i
  shift 2
  "$@" --port 0 >"$log" 2>&1 &
  pid=$!
  STANDIN_PIDS+=("$pid")
  STANDIN_PORT=""
  for i in $(seq 1 100); do
    STANDIN_PORT="$(sed -n 's/^listening \([0-9][0-9]*\)$/\1/p' "$log" | head -n 1)"
    [[ -z "$STANDIN_PORT" ]] || return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  die "the $name stand-in did not start (log: $log)"
}

say "starting the demo's stand-ins"
start_standin "address services" address "$BUILD/tools/address-services/corvantis-address-services"
address_port="$STANDIN_PORT"
start_standin "card-payment pages" card "$BUILD/tools/card-pages/corvantis-card-pages" \
  --cert "$ROOT/tests/support/certs/localhost.pem" --key "$ROOT/tests/support/certs/localhost.key"
card_port="$STANDIN_PORT"
# The web login key the client signs its home address with, made once for
# the demo and readable by the user alone; the start page checks it.
login_key="$LOCAL/demo-web-login.key"
if [[ ! -s "$login_key" ]]; then
  (umask 077 && head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$login_key")
fi
start_standin "start page" start "$BUILD/tools/start-page/corvantis-start-page" --login-key-file "$login_key"
bash "$ROOT/scripts/demo-profile.sh" "$DEMO_PROFILE/Corvantis/Corvantis.ini" "$address_port" "$card_port" \
  "$STANDIN_PORT" "$login_key" "$BUILD/tools/start-page/corvantis-start-page"
# --- end of the demo's stand-ins

export CORVANTIS_DB_NAME="$DEMO_DB"
[[ $(id -u) -eq 0 ]] && export QTWEBENGINE_DISABLE_SANDBOX=1
say "starting the client"
rc=0
XDG_CONFIG_HOME="$DEMO_PROFILE" "$BUILD/Corvantis" || rc=$?
exit "$rc"
