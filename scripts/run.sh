#!/usr/bin/env bash
# Sets everything up and starts the client on the demo database.
source "$(dirname "$0")/common.sh"
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/pg.sh" start
bash "$ROOT/scripts/db-load.sh" demo "$@"
bash "$ROOT/scripts/build.sh" Corvantis
export CORVANTIS_DB_NAME="$DEMO_DB"
[[ $(id -u) -eq 0 ]] && export QTWEBENGINE_DISABLE_SANDBOX=1
say "starting the client"
exec "$BUILD/Corvantis"
