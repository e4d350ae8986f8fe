# Shared settings of the project scripts; sourced, not run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LOCAL="$ROOT/.local"
BUILD="${CORVANTIS_BUILD_DIR:-$ROOT/build}"
PGBIN="/usr/lib/postgresql/15/bin"
# The database roles (server/README.md, "Roles and the session"):
DB_USER="corvantis"           # the client's role: may only call the client's procedures; cannot log in
DB_OWNER="corvantis_owner"    # owns the schema, tables and functions; cannot log in
DB_ADMIN="corvantis_admin"    # scripts and test fixtures: creates, clones and drops databases
DEMO_DB="${CORVANTIS_DEMO_DB:-corvantis_demo}"
TEMPLATE_DB="corvantis_template"
# Each head office logs in with a login of its own, corvantis_<code>, a
# member of the client's role; the demo's client is head office 1000's.
DB_LOGIN="${CORVANTIS_DB_USER:-corvantis_1000}"
mkdir -p "$LOCAL"
chmod 700 "$LOCAL"

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# The tests and their templates run in one time zone, the one where the run
# starts in the morning (between 9 and 11): the seeded office's orders are
# today's, and a run that crossed midnight would find them yesterday's. Never
# UTC itself, so that a local time taken for UTC shows. (Etc/GMT names count
# the other way round.) A zone already chosen is kept.
use_test_time_zone() {
  if [[ -z "${CORVANTIS_TEST_TZ:-}" ]]; then
    local h off
    h=$((10#$(date -u +%H)))
    off=$(((9 - h + 36) % 24 - 12))
    ((off == 0)) && off=1
    if ((off > 0)); then CORVANTIS_TEST_TZ="Etc/GMT-$off"
    else CORVANTIS_TEST_TZ="Etc/GMT+$((-off))"; fi
  fi
  export CORVANTIS_TEST_TZ TZ="$CORVANTIS_TEST_TZ" PGTZ="$CORVANTIS_TEST_TZ"
}

# One cluster per port: another port gets a cluster and a password file of
# its own beside the default ones (scripts/ports.sh).
source "$ROOT/scripts/ports.sh"
use_port "${CORVANTIS_PGPORT:-$(remembered_port)}"

# The cluster must be reachable by the postgres account: when the checkout
# lies in a folder postgres cannot enter (such as /root), keep it under /var/tmp.
pg_home() {
  if runuser -u postgres -- test -x "$ROOT" 2>/dev/null && \
     runuser -u postgres -- test -r "$ROOT" 2>/dev/null; then
    echo "$ROOT/.pg$PORT_SUFFIX"
  else
    echo "/var/tmp/corvantis-pg-$(printf '%s' "$ROOT" | md5sum | cut -c1-10)$PORT_SUFFIX"
  fi
}

export ODBCSYSINI="$ROOT/scripts/odbc"
export CORVANTIS_DB_HOST=127.0.0.1
export CORVANTIS_DB_USER="$DB_LOGIN"
export CORVANTIS_DB_ADMIN_USER="$DB_ADMIN"
