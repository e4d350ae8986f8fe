#!/usr/bin/env bash
# The demo database loaded, then loaded again as run.sh does at every start:
# the second load must keep the database working, take back a grant the
# files no longer make, and leave the privileged functions to the server.
# Runs on a database of its own beside the real demo.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export CORVANTIS_DEMO_DB="corvantis_reload_test"
source "$ROOT/scripts/common.sh"
set +e
PGSOCK="$(bash "$ROOT/scripts/pg.sh" sockdir)"
psql_admin() { runuser -u postgres -- env -u PGTZ -u PGOPTIONS psql -h "$PGSOCK" -p "$PGPORT" -X -q -tA "$@"; }
drop() { psql_admin -d postgres -c "DROP DATABASE IF EXISTS $CORVANTIS_DEMO_DB WITH (FORCE)" >/dev/null; }
trap drop EXIT
drop

failures=0
check() { # name, then a command that must succeed
  local name="$1"
  shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}
sql() { psql_admin -d "$CORVANTIS_DEMO_DB" -c "$1"; }
same() { # what, expected, got
  [[ "$2" == "$3" ]] || { echo "  $1: expected '$2', got '$3'"; return 1; }
}

check "the first load" bash "$ROOT/scripts/db-load.sh" demo
# A grant the files do not make (as one a removed procedure's file left).
sql "GRANT EXECUTE ON FUNCTION corv_day_range(integer, integer) TO $DB_USER" >/dev/null
orders="$(sql "SELECT count(*) FROM tbOrder")"
# The demo-only rows (server/demo) come with the first load, and only once.
memos="$(sql "SELECT count(*) FROM customer_memos")"
check "the demo-only rows loaded" test "${memos:-0}" -gt 0
check "the second load" bash "$ROOT/scripts/db-load.sh" demo
check "the demo data kept" same "orders" "$orders" "$(sql "SELECT count(*) FROM tbOrder")"
check "the demo-only rows kept, not doubled" same "memos" "$memos" "$(sql "SELECT count(*) FROM customer_memos")"
check "a procedure still granted" same "grant" "t" \
  "$(sql "SELECT has_function_privilege('$DB_USER', 'ca_BizLoad(integer, text, integer)', 'EXECUTE')")"
check "a stray grant taken back" same "grant" "f" \
  "$(sql "SELECT has_function_privilege('$DB_USER', 'corv_day_range(integer, integer)', 'EXECUTE')")"
check "the privileged functions still the server's" same "owner" "postgres" \
  "$(sql "SELECT DISTINCT proowner::regrole FROM pg_proc WHERE proname = 'corv_office_login'")"
check "the head office still logs in" same "login" "1" \
  "$(PGPASSFILE="$PGPASSFILE" psql -h 127.0.0.1 -p "$PGPORT" -U "$DB_LOGIN" -d "$CORVANTIS_DEMO_DB" -X -tA -c "SELECT 1")"

((failures == 0)) || { echo "$failures failed"; exit 1; }
