#!/usr/bin/env bash
# Sets everything up and runs every test against the private PostgreSQL.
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
bash "$ROOT/scripts/db-load.sh" template
bash "$ROOT/scripts/db-load.sh" seeded
bash "$ROOT/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1

# The document's caches own and reload many objects: their tests also run
# under AddressSanitizer (and its leak check).
if [[ "${CORVANTIS_SKIP_ASAN:-0}" != 1 ]]; then
  say "building the document tests with AddressSanitizer"
  CORVANTIS_BUILD_DIR="$ROOT/build-asan" CORVANTIS_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-fsanitize=address -DCORVANTIS_BENCH=OFF" \
    bash "$ROOT/scripts/build.sh" test_document
  say "running the document tests under AddressSanitizer"
  (cd "$ROOT/build-asan" && ctest --output-on-failure -j"${CORVANTIS_JOBS:-$(nproc)}" -R '^test_document\.')
fi

say "running the tests"
cd "$BUILD"
ctest --output-on-failure -j"${CORVANTIS_JOBS:-$(nproc)}" "$@"
