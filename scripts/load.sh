#!/usr/bin/env bash
# Builds and runs the office-day simulation (bench/load) against the private
# cluster; the options are the program's (load.sh --help), e.g.
#   bash scripts/load.sh --sweep
#   bash scripts/load.sh --clients 200 --seconds 120
# 400 clients hold over a thousand connections: the cluster's
# max_connections is raised (and the cluster restarted) when it is lower.
source "$(dirname "$0")/common.sh"
MAX_CONNECTIONS=1300

bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/pg.sh" start
PGSOCK="$(bash "$ROOT/scripts/pg.sh" sockdir)"
psql_pg() { runuser -u postgres -- psql -h "$PGSOCK" -p "$PGPORT" -d postgres -X -q -tA -v ON_ERROR_STOP=1 -c "$1"; }

if [[ "$(psql_pg "SHOW max_connections")" -lt "$MAX_CONNECTIONS" ]]; then
  say "raising max_connections of the cluster on $PGPORT to $MAX_CONNECTIONS (a restart)"
  psql_pg "ALTER SYSTEM SET max_connections = $MAX_CONNECTIONS" >/dev/null
  bash "$ROOT/scripts/pg.sh" stop
  bash "$ROOT/scripts/pg.sh" start
fi
if [[ -z "$(psql_pg "SELECT 1 FROM pg_database WHERE datname = '$TEMPLATE_DB'")" ]]; then
  bash "$ROOT/scripts/db-load.sh" template
fi
bash "$ROOT/scripts/build.sh" corvantis-load
# Each head office's clients log in as its own login; those the city lacks
# are made with the password the password file gives the fixtures' logins.
export CORVANTIS_LOGIN_PASSWORD_FILE="$LOCAL/fixture.pass"
say "running the office-day simulation"
exec "$BUILD/bench/load/corvantis-load" "$@"
