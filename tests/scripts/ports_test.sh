#!/usr/bin/env bash
# The port choice of scripts/ports.sh (run.sh and test.sh, before the package
# step), on a checkout and a port register of its own, with a program of
# tools/ holding ports the way another cluster would.
#   ports_test.sh <a program that takes --port N and prints "listening N">
set -uo pipefail
HOLDER="$1"
TMP="$(mktemp -d)"
PIDS=()
trap 'for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$TMP"' EXIT
failures=0
check() { # name, then a command that must succeed
  local name="$1"
  shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}

# Ports away from the real ones and below the range the system hands out for
# port 0, with the next fifty free.
base=""
listened() { (exec 3<>/dev/tcp/127.0.0.1/"$1") 2>/dev/null; }
for p in $(seq 21009 100 29999); do
  free=1
  for q in $(seq "$p" "$((p + 51))"); do listened "$q" && { free=0; break; }; done
  if ((free)); then base="$p"; break; fi
done
[[ -n "$base" ]] || { echo "no free ports to test with"; exit 1; }

hold() { # port: a listener of another program
  "$HOLDER" --port "$1" >"$TMP/hold-$1.log" 2>&1 &
  PIDS+=("$!")
  for _ in $(seq 1 100); do grep -q listening "$TMP/hold-$1.log" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# Runs choose_port for a checkout; its output and the port chosen land in files.
choose() { # checkout, then VAR=value settings
  local checkout="$1"
  shift
  mkdir -p "$checkout/scripts"
  (
    export CORVANTIS_PORT_REGISTRY="$TMP/registry"
    unset CORVANTIS_PGPORT
    for a in "$@"; do export "${a?}"; done
    ROOT="$checkout"
    LOCAL="$checkout/.local"
    PGBIN=/usr/lib/postgresql/15/bin
    mkdir -p "$LOCAL"
    say() { printf '%s\n' "$*" >&2; }
    die() { printf 'error: %s\n' "$*" >&2; exit 1; }
    # shellcheck source=../../scripts/ports.sh
    source "$(dirname "$0")/../../scripts/ports.sh"
    choose_port
    echo "$CORVANTIS_PGPORT"
  ) >"$checkout.out" 2>"$checkout.err"
}

A="$TMP/a" B="$TMP/b" C="$TMP/c"
mkdir -p "$A/.local" "$B/.local" "$C/.local"
echo "$base" >"$A/.local/pgport"

# A free remembered port is kept.
choose "$A"
check "a free remembered port is kept" test "$(cat "$A.out")" = "$base"
check "the port is noted for the checkout" test "$(cat "$TMP/registry/$base")" = "$A"

# Another program on it: the next port in steps of 10, said at once.
hold "$base" || { echo "the holder did not start"; exit 1; }
choose "$A"
check "a held port is skipped for the next free one" test "$(cat "$A.out")" = "$((base + 10))"
check "the checkout keeps the new port" test "$(cat "$A/.local/pgport")" = "$((base + 10))"
check "the holder is named" grep -q "port $base is held by corvantis-start (pid [0-9]" "$A.err"
check "... with the command that frees it" grep -q "free it with:  kill [0-9]" "$A.err"

# Named by CORVANTIS_PGPORT: no other port, but the reason and the command at once.
echo "$base" >"$B/.local/pgport"
start=$(date +%s)
choose "$B" "CORVANTIS_PGPORT=$base"
rc=$?
check "a held CORVANTIS_PGPORT ends the run" test "$rc" -ne 0
check "... at once" test $(($(date +%s) - start)) -lt 20
check "... naming the holder" grep -q "port $base (CORVANTIS_PGPORT) is held by corvantis-start (pid [0-9]" "$B.err"
check "... and the command that frees it" grep -q "free it with:  kill [0-9]" "$B.err"

# A port another checkout keeps is not taken, even while its cluster is stopped.
echo "$((base + 10))" >"$C/.local/pgport"
echo "$base" >"$B/.local/pgport"
choose "$B"
check "a port kept by another checkout is skipped" test "$(cat "$B.out")" = "$((base + 20))"
# ... unless that checkout is gone or has moved on.
echo "$((base + 30))" >"$A/.local/pgport"
echo "$((base + 10))" >"$C/.local/pgport"
choose "$C"
check "a checkout keeps its own port" test "$(cat "$C.out")" = "$((base + 10))"

# Two checkouts choosing at once get different ports.
D="$TMP/d" E="$TMP/e"
mkdir -p "$D/.local" "$E/.local"
echo "$base" >"$D/.local/pgport"
echo "$base" >"$E/.local/pgport"
choose "$D" &
d=$!
choose "$E" &
e=$!
wait "$d" "$e"
check "two checkouts at once get two ports" test "$(cat "$D/.local/pgport")" != "$(cat "$E/.local/pgport")"

((failures == 0)) || { echo "$failures failed"; exit 1; }
echo "all passed"
