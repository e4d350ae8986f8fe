#!/usr/bin/env bash
# Configures and builds the client, the tests and the benchmarks.
source "$(dirname "$0")/common.sh"
export CCACHE_DIR="${CCACHE_DIR:-/var/tmp/corvantis-ccache}"
# Paths relative to the checkout, so that another clone reuses the cache.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
  # shellcheck disable=SC2086
  cmake -S "$ROOT" -B "$BUILD" ${CORVANTIS_CMAKE_ARGS:--DCMAKE_BUILD_TYPE=RelWithDebInfo} >/dev/null
fi
say "building"
cmake --build "$BUILD" -j"${CORVANTIS_JOBS:-$(nproc)}" -- --no-print-directory "$@"
