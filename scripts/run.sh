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

# Sets SECTION/KEY of an INI profile to a quoted value; the rest stays.
ini_set() {
  local file="$1" section="$2" key="$3" value="$4" tmp
  value="${value//\\/\\\\}"
  value="${value//\"/\\\"}"
  touch "$file"
  tmp="$(mktemp "$file.XXXXXX")"
  awk -v sec="[$section]" -v key="$key" -v line="$key=\"$value\"" '
    /^\[.*\]$/ { if (in_sec && !done) { print line; done = 1 } in_sec = ($0 == sec) }
    in_sec && index($0, key "=") == 1 { if (!done) { print line; done = 1 } next }
    { print }
    END { if (!done) { if (!in_sec) print sec; print line } }' "$file" >"$tmp"
  mv "$tmp" "$file"
}

say "starting the demo's stand-ins"
start_standin "address services" address "$BUILD/tools/address-services/corvantis-address-services"
address="http://127.0.0.1:$STANDIN_PORT"
start_standin "card-payment pages" card "$BUILD/tools/card-pages/corvantis-card-pages" \
  --cert "$ROOT/tests/support/certs/localhost.pem" --key "$ROOT/tests/support/certs/localhost.key"
card="https://localhost:$STANDIN_PORT"
start_standin "start page" start "$BUILD/tools/start-page/corvantis-start-page"
start="127.0.0.1:$STANDIN_PORT"

profile="$DEMO_PROFILE/Corvantis/Corvantis.ini"
for key in ADDR_KAKAO_URL ADDR_NAVER_URL ADDR_GEOCODE_URL; do ini_set "$profile" SETTING "$key" "$address"; done
ini_set "$profile" SETTING CARD_PAY_URL "$card"
ini_set "$profile" SETTING CARD_CAFILE "$ROOT/tests/support/certs/ca.pem"
ini_set "$profile" SETTING WEB_HOST "$start"
# --- end of the demo's stand-ins

export CORVANTIS_DB_NAME="$DEMO_DB"
[[ $(id -u) -eq 0 ]] && export QTWEBENGINE_DISABLE_SANDBOX=1
say "starting the client"
rc=0
XDG_CONFIG_HOME="$DEMO_PROFILE" "$BUILD/Corvantis" || rc=$?
exit "$rc"
