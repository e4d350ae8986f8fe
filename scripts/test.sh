#!/usr/bin/env bash
# Sets everything up and runs every test against the private PostgreSQL.
# The tests run from one build with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-san/, benchmarks included, not run); any
# finding fails its test. CORVANTIS_SANITIZE=0 runs them from the plain build
# (build/) instead. The client of scripts/run.sh is always the plain build.
source "$(dirname "$0")/common.sh"
# --- port and cluster: the port is settled before the package step; the
# cluster is stopped at the end when this run started it (scripts/pg.sh hold).
choose_port
trap 'bash "$ROOT/scripts/pg.sh" release $$' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/pg.sh" hold $$
# --- end of port and cluster
use_test_time_zone
say "the tests run in the time zone $CORVANTIS_TEST_TZ"
bash "$ROOT/scripts/db-load.sh" template
bash "$ROOT/scripts/db-load.sh" seeded
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
# A machine loaded by a parallel build answers a new connection slowly: the
# tests wait longer than the client's 2 s before calling it unreachable.
export CORVANTIS_DB_LOGIN_TIMEOUT="${CORVANTIS_DB_LOGIN_TIMEOUT:-10}"

if [[ "${CORVANTIS_SANITIZE:-1}" != 0 && "${CORVANTIS_SKIP_ASAN:-0}" != 1 ]]; then
  BUILD="$ROOT/build-san"
  # The sanitizer build takes about 11 GB and the tests' databases up to 3 GB
  # more; a disk that fills up stops the server in the middle of the run.
  built_kb=0
  [[ -d "$BUILD" ]] && built_kb="$(du -sk "$BUILD" | cut -f1)"
  free_kb="$(df -Pk "$ROOT" | awk 'NR == 2 { print $4 }')"
  if (( free_kb + built_kb < 14 * 1024 * 1024 )); then
    say "warning: $((free_kb / 1024 / 1024)) GB free on the disk of $ROOT; the build and the tests need about 14 GB"
  fi
  say "building with AddressSanitizer and UndefinedBehaviorSanitizer"
  CORVANTIS_BUILD_DIR="$BUILD" CORVANTIS_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Debug -DCORVANTIS_SANITIZE=ON" \
    bash "$ROOT/scripts/build.sh"
  # Findings inside the system's web engine library (Qt WebEngine, Chromium)
  # are not ours to mend: scripts/sanitize/ names them, each line explained.
  SAN="$ROOT/scripts/sanitize"
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:new_delete_type_mismatch=0:suppressions=$SAN/asan.supp"
  export LSAN_OPTIONS="suppressions=$SAN/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
else
  bash "$ROOT/scripts/build.sh"
fi

say "running the tests"
cd "$BUILD"
ctest --output-on-failure -j"${CORVANTIS_JOBS:-$(nproc)}" "$@"
