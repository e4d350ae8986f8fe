#!/usr/bin/env bash
# Sets everything up and runs every test against the private PostgreSQL.
source "$(dirname "$0")/common.sh"
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/pg.sh" start
bash "$ROOT/scripts/db-load.sh" template
bash "$ROOT/scripts/db-load.sh" seeded
bash "$ROOT/scripts/build.sh"
say "running the tests"
cd "$BUILD"
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
ctest --output-on-failure -j"${CORVANTIS_JOBS:-$(nproc)}" "$@"
