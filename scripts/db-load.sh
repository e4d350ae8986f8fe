#!/usr/bin/env bash
# Loads the central database from server/.
#   db-load.sh template       recreate the test template (schema and functions, no demo data)
#   db-load.sh seeded         recreate the seeded test template (the same with the demo data)
#   db-load.sh demo [--fresh] create or update the demo database (schema, functions, demo data
#                             of server/seed and the demo-only rows of server/demo)
# Everything is loaded as the owner role (server/README.md, "Roles and the
# session"); the client's role gets only what the function files grant it.
# The loader works as the postgres account over the cluster's socket (as
# root: scripts/pg.sh made the cluster), so the checkout need not be
# readable by postgres.
source "$(dirname "$0")/common.sh"
PGSOCK="$(bash "$ROOT/scripts/pg.sh" sockdir)"

# Without a time zone of the caller's: the server's own (the cluster's
# setting) is what the procedures are fixed to. The test templates take the
# zone of the test run instead (LOAD_TZ, from CORVANTIS_TEST_TZ).
LOAD_TZ=""
psql_admin() {
  runuser -u postgres -- env -u PGTZ -u PGOPTIONS ${LOAD_TZ:+PGTZ="$LOAD_TZ"} \
    psql -h "$PGSOCK" -p "$PGPORT" -X -q -v ON_ERROR_STOP=1 "$@"
}

exists() {
  [[ "$(psql_admin -d postgres -tAc "SELECT 1 FROM pg_database WHERE datname = '$1'")" == 1 ]]
}

create_db() {
  psql_admin -d postgres -c "CREATE DATABASE $1 OWNER $DB_OWNER"
}

# A database made by an older set-up belongs to the client's role: the owner
# role takes over the database and everything in it.
take_over() {
  local db="$1"
  psql_admin -d "$db" -c "REASSIGN OWNED BY $DB_USER TO $DB_OWNER" >/dev/null
  psql_admin -d postgres -c "ALTER DATABASE $db OWNER TO $DB_OWNER" >/dev/null
}

# SQL from stdin, in one transaction, as the owner role.
as_owner() {
  local db="$1"
  { echo "BEGIN;"; echo "SET LOCAL ROLE $DB_OWNER;"; echo "SET LOCAL client_min_messages = warning;"; cat; echo; echo "COMMIT;"; } | psql_admin -d "$db" -f - >/dev/null
}

apply_schema() {
  local db="$1" f name
  echo "CREATE TABLE IF NOT EXISTS schema_files (name text PRIMARY KEY, applied timestamp NOT NULL DEFAULT now());" \
    | as_owner "$db" || die "cannot prepare $db"
  for f in "$ROOT"/server/schema/*.sql; do
    [[ -e "$f" ]] || continue
    name="$(basename "$f")"
    if [[ -z "$(psql_admin -d "$db" -tAc "SELECT 1 FROM schema_files WHERE name = '$name'")" ]]; then
      { cat "$f"; echo; echo "INSERT INTO schema_files(name) VALUES ('$name');"; } \
        | as_owner "$db" || die "schema file $name failed"
    fi
  done
}

apply_functions() {
  local db="$1" f
  # One transaction for every function file; the grants to the client's
  # role are made again by the files themselves. Helpers first (common/,
  # then every corv_*.sql), so that a function checked when it is created
  # finds the helpers it calls; then the procedures in path order.
  local fns="$ROOT/server/functions"
  { revoke_client_grants
    { find "$fns/common" -name '*.sql' | LC_ALL=C sort
      find "$fns" -path "$fns/common" -prune -o -name 'corv_*.sql' -print | LC_ALL=C sort
      find "$fns" -path "$fns/common" -prune -o -name '*.sql' ! -name 'corv_*.sql' -print | LC_ALL=C sort
    } | while read -r f; do cat "$f"; echo; done
    fix_procedure_settings
  } | as_owner "$db" || die "loading server/functions into $db failed"
}

# A DO block running a statement for each function the owner owns in the
# client's schemas: $1 the statement (f the function), $2 a further condition
# on pg_proc p, if any.
each_owned_function() {
  cat <<SQL
DO \$\$
DECLARE
    f regprocedure;
BEGIN
    FOR f IN SELECT p.oid FROM pg_proc p
              WHERE p.pronamespace IN ('public'::regnamespace, 'dbo'::regnamespace)
                AND p.proowner = current_user::regrole${2:+
                AND $2}
    LOOP
        EXECUTE $1;
    END LOOP;
END \$\$;
SQL
}

# The client's grants on the owner's functions taken back before the files
# grant them again. Functions of other owners (the privileged ones) are the
# hardening step's: the owner may not touch them.
revoke_client_grants() {
  each_owned_function "format('REVOKE ALL ON FUNCTION %s FROM $DB_USER', f)"
}

# Every procedure the client's role may call runs with the server's time
# zone, whatever its caller set (the files fix its search_path). Only those
# granted to it: the helpers they call run inside that setting already, and a
# setting on a SQL helper would stop the planner from inlining it.
fix_procedure_settings() {
  each_owned_function "format('ALTER FUNCTION %s SET TimeZone = %L', f, current_setting('TimeZone'))" \
    "EXISTS (SELECT 1 FROM aclexplode(p.proacl) a
                             WHERE a.grantee = '$DB_USER'::regrole AND a.privilege_type = 'EXECUTE')"
}

# The numbered files of one folder of server/, in order, as the owner role.
apply_folder() {
  local db="$1" name="$2" f
  for f in "$ROOT/server/$name"/*.sql; do
    [[ -e "$f" ]] || continue
    as_owner "$db" <"$f" || die "$name file $(basename "$f") failed"
  done
}

apply_seed() { apply_folder "$1" seed; }

# The demo-only rows (server/demo/): the demo database gets them over the
# seed; the seeded test template does not.
apply_demo_layer() { apply_folder "$1" demo; }

# What the client's role may do in the database, beyond the grants of the
# function files: connect, look procedures up, nothing else. Run as the
# postgres account, since the catalogue's own grants change too.
harden() {
  local db="$1"
  { cat <<'SQL'
BEGIN;
-- The database: connecting only; no temporary tables, no schemas.
SELECT format('REVOKE ALL ON DATABASE %I FROM PUBLIC', :'db') \gexec
SELECT format('GRANT CONNECT ON DATABASE %I TO %I, %I', :'db', :'client', :'adminrole') \gexec
-- The schemas: names may be looked up, nothing created.
REVOKE ALL ON SCHEMA public, dbo FROM PUBLIC;
SELECT format('GRANT USAGE ON SCHEMA public, dbo TO %I', :'client') \gexec
-- No table, view or sequence, and no function but those the files grant.
SELECT format('REVOKE ALL ON ALL TABLES IN SCHEMA public, dbo FROM PUBLIC, %I', :'client') \gexec
SELECT format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA public, dbo FROM PUBLIC, %I', :'client') \gexec
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public, dbo FROM PUBLIC;
-- The extension's functions (owned by postgres) stay usable by the owner.
SELECT format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO %I', :'owner') \gexec
SELECT format('ALTER DEFAULT PRIVILEGES FOR ROLE %I REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC', :'owner') \gexec
SELECT format('ALTER DEFAULT PRIVILEGES FOR ROLE %I REVOKE ALL ON TABLES FROM PUBLIC', :'owner') \gexec
-- The functions' definitions are not shown to the other roles.
REVOKE SELECT ON pg_catalog.pg_proc FROM PUBLIC;
SELECT format('GRANT SELECT (%s) ON pg_catalog.pg_proc TO PUBLIC', string_agg(quote_ident(attname), ', '))
  FROM pg_attribute
 WHERE attrelid = 'pg_catalog.pg_proc'::regclass AND attnum > 0 AND NOT attisdropped
   AND attname NOT IN ('prosrc', 'probin', 'prosqlbody', 'proconfig') \gexec
REVOKE EXECUTE ON FUNCTION pg_catalog.pg_get_functiondef(oid), pg_catalog.pg_get_function_sqlbody(oid) FROM PUBLIC;
SELECT format('GRANT SELECT ON pg_catalog.pg_proc TO %I', :'owner') \gexec
SELECT format('GRANT EXECUTE ON FUNCTION pg_catalog.pg_get_functiondef(oid), pg_catalog.pg_get_function_sqlbody(oid) TO %I',
              :'owner') \gexec
-- Advisory locks are the server's (the send log and others serialise on
-- them): a client could otherwise hold one for ever.
SELECT format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', p.oid::regprocedure)
  FROM pg_proc p
 WHERE p.pronamespace = 'pg_catalog'::regnamespace AND p.proname ~ '^pg_(try_)?advisory' \gexec
SELECT format('GRANT EXECUTE ON FUNCTION %s TO %I', p.oid::regprocedure, :'owner')
  FROM pg_proc p
 WHERE p.pronamespace = 'pg_catalog'::regnamespace AND p.proname ~ '^pg_(try_)?advisory' \gexec
-- No connection ends or cancels another by SQL (the administration may:
-- dropping a test database ends the connections still on it), and no
-- large objects.
SELECT format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', p.oid::regprocedure)
  FROM pg_proc p
 WHERE p.pronamespace = 'pg_catalog'::regnamespace
   AND (p.proname IN ('pg_terminate_backend', 'pg_cancel_backend') OR p.proname ~ '^lo(_|read$|write$)') \gexec
SELECT format('GRANT EXECUTE ON FUNCTION %s TO %I', p.oid::regprocedure, :'adminrole')
  FROM pg_proc p
 WHERE p.pronamespace = 'pg_catalog'::regnamespace AND p.proname IN ('pg_terminate_backend', 'pg_cancel_backend') \gexec
-- The server sends no notifications: no role but the superuser may queue
-- one by a function (a NOTIFY statement cannot be taken away; a listener that
-- keeps the cluster's queue from emptying inside an open transaction is
-- ended by the connection guard).
REVOKE EXECUTE ON FUNCTION pg_catalog.pg_notify(text, text) FROM PUBLIC;
SQL
    cat "$ROOT/server/privileged/privileged.sql"
    echo "COMMIT;"
  } | psql_admin -d "$db" -v db="$db" -v owner="$DB_OWNER" -v client="$DB_USER" -v adminrole="$DB_ADMIN" \
      -f - >/dev/null || die "setting the privileges of $db failed"
}

# The login of each head office of a database (server/README.md, "Roles and
# the session"): its password kept 0600 in .local/office-<code>.pass, the
# role made, or its password set again, by the server; then the password file.
office_logins() {
  local db="$1" code f
  for code in $(psql_admin -d "$db" -tAc "SELECT company_id FROM companies WHERE company_id = parent_code ORDER BY 1"); do
    f="$LOCAL/office-$code.pass"
    [[ -s "$f" ]] || (umask 077; head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$f")
    printf "SET client_min_messages = warning; SELECT corv_office_login(%d, '%s', true);\n" "$code" "$(cat "$f")" \
      | psql_admin -d "$db" -f - >/dev/null || die "making the login of head office $code failed"
  done
  bash "$ROOT/scripts/pg.sh" passfile
}

# Functions of indexes, constraints, defaults and triggers must not depend on
# the caller's search path (autovacuum and a restore give them none).
check_search_paths() {
  psql_admin -d "$1" -f "$ROOT/scripts/db-check-search-path.sql" >/dev/null \
    || die "$1: a function of an index, a constraint, a default or a trigger depends on the search path"
}

# The cluster's periodic jobs (server/privileged/cluster.sql): the job
# scheduler and the connection guard of every database, in the cluster's own
# database, in the server's time zone.
cluster_jobs() {
  LOAD_TZ="" psql_admin -d postgres -f "$ROOT/server/privileged/cluster.sql" >/dev/null \
    || die "scheduling the cluster's jobs failed (bash scripts/pg.sh start loads the scheduler)"
}

# The periodic jobs of an office database (server/privileged/jobs.sql): its
# archive, send-log clean-up and backup. Never for a test template: a job
# running in it would stop it from being cloned.
database_jobs() {
  LOAD_TZ="" psql_admin -d postgres -v db="$1" -v sockdir="$PGSOCK" -v port="$PGPORT" -v pgbin="$PGBIN" \
      -v backupdir="$(bash "$ROOT/scripts/pg.sh" backupdir)" -f "$ROOT/server/privileged/jobs.sql" >/dev/null \
    || die "scheduling the jobs of $1 failed"
}

load() {
  local db="$1"
  apply_schema "$db"
  apply_functions "$db"
  check_search_paths "$db"
  harden "$db"
  cluster_jobs
}

case "${1:-}" in
  template|seeded)
    # template: schema and functions; seeded: the same with the demo office in it.
    db="$TEMPLATE_DB"; [[ "$1" == seeded ]] && db="${TEMPLATE_DB/template/seeded}"
    LOAD_TZ="${CORVANTIS_TEST_TZ:-}"
    say "loading the $1 test template"
    psql_admin -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"
    create_db "$db"
    load "$db"
    if [[ "$1" == seeded ]]; then apply_seed "$db"; office_logins "$db"; fi
    ;;
  demo)
    if [[ "${2:-}" == "--fresh" ]] && exists "$DEMO_DB"; then
      psql_admin -d postgres -c "DROP DATABASE $DEMO_DB WITH (FORCE)"
    fi
    fresh=0
    if ! exists "$DEMO_DB"; then
      say "creating the demo database"
      create_db "$DEMO_DB"
      fresh=1
    else
      take_over "$DEMO_DB"
    fi
    load "$DEMO_DB"
    if ((fresh)); then say "loading demo data"; apply_seed "$DEMO_DB"; apply_demo_layer "$DEMO_DB"; fi
    office_logins "$DEMO_DB"
    database_jobs "$DEMO_DB"
    ;;
  *) die "usage: db-load.sh template | seeded | demo [--fresh]" ;;
esac
