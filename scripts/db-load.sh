#!/usr/bin/env bash
# Loads the central database from server/.
#   db-load.sh template       recreate the test template (schema and functions, no demo data)
#   db-load.sh seeded         recreate the seeded test template (the same with the demo data)
#   db-load.sh demo [--fresh] create or update the demo database (schema, functions, demo data)
source "$(dirname "$0")/common.sh"
PGSOCK="$(bash "$ROOT/scripts/pg.sh" sockdir)"

psql_as_app() { psql -h "$PGSOCK" -p "$PGPORT" -U "$DB_USER" -X -q -v ON_ERROR_STOP=1 "$@"; }

exists() {
  [[ "$(psql_as_app -d postgres -tAc "SELECT 1 FROM pg_database WHERE datname = '$1'")" == 1 ]]
}

apply_schema() {
  local db="$1" f name
  psql_as_app -d "$db" -c "CREATE TABLE IF NOT EXISTS schema_files (name text PRIMARY KEY, applied timestamp NOT NULL DEFAULT now())"
  for f in "$ROOT"/server/schema/*.sql; do
    [[ -e "$f" ]] || continue
    name="$(basename "$f")"
    if [[ -z "$(psql_as_app -d "$db" -tAc "SELECT 1 FROM schema_files WHERE name = '$name'")" ]]; then
      { echo "BEGIN;"; cat "$f"; echo; echo "INSERT INTO schema_files(name) VALUES ('$name');"; echo "COMMIT;"; } \
        | psql_as_app -d "$db" -f - >/dev/null || die "schema file $name failed"
    fi
  done
}

apply_functions() {
  local db="$1"
  # One transaction for every function file, in path order.
  find "$ROOT/server/functions" -name '*.sql' | LC_ALL=C sort | \
    { echo "BEGIN;"; while read -r f; do echo "\\i $f"; done; echo "COMMIT;"; } \
    | psql_as_app -d "$db" -f - >/dev/null || die "loading server/functions into $db failed"
}

apply_seed() {
  local db="$1" f
  for f in "$ROOT"/server/seed/*.sql; do
    [[ -e "$f" ]] || continue
    psql_as_app -d "$db" -1 -f "$f" >/dev/null || die "seed file $(basename "$f") failed"
  done
}

case "${1:-}" in
  template)
    say "loading the test template database"
    psql_as_app -d postgres -c "DROP DATABASE IF EXISTS $TEMPLATE_DB"
    psql_as_app -d postgres -c "CREATE DATABASE $TEMPLATE_DB"
    apply_schema "$TEMPLATE_DB"
    apply_functions "$TEMPLATE_DB"
    ;;
  seeded)
    # The template with the demo office in it, for tests that need a whole office.
    say "loading the seeded test template"
    psql_as_app -d postgres -c "DROP DATABASE IF EXISTS ${TEMPLATE_DB/template/seeded}"
    psql_as_app -d postgres -c "CREATE DATABASE ${TEMPLATE_DB/template/seeded}"
    apply_schema "${TEMPLATE_DB/template/seeded}"
    apply_functions "${TEMPLATE_DB/template/seeded}"
    apply_seed "${TEMPLATE_DB/template/seeded}"
    ;;
  demo)
    if [[ "${2:-}" == "--fresh" ]] && exists "$DEMO_DB"; then
      psql_as_app -d postgres -c "DROP DATABASE $DEMO_DB WITH (FORCE)"
    fi
    fresh=0
    if ! exists "$DEMO_DB"; then
      say "creating the demo database"
      psql_as_app -d postgres -c "CREATE DATABASE $DEMO_DB"
      fresh=1
    fi
    apply_schema "$DEMO_DB"
    apply_functions "$DEMO_DB"
    if ((fresh)); then say "loading demo data"; apply_seed "$DEMO_DB"; fi
    ;;
  *) die "usage: db-load.sh template | seeded | demo [--fresh]" ;;
esac
