#!/usr/bin/env bash
# Configures and builds the client, the tests and the benchmarks.
source "$(dirname "$0")/common.sh"
export CCACHE_DIR="${CCACHE_DIR:-/var/tmp/corvantis-ccache}"
if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
say "building"
cmake --build "$BUILD" -j"${CORVANTIS_JOBS:-$(nproc)}" -- --no-print-directory "$@"
