#!/usr/bin/env bash
# Every program of tools/ that the README tells the user to start from
# build/tools/ is built by scripts/run.sh, the README's first command.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
mapfile -t programs < <(grep -o 'build/tools/[a-z-]*/[a-z-]*' "$ROOT/README.md" | sed 's|.*/||' | sort -u)
[[ ${#programs[@]} -gt 0 ]] || { echo "FAIL the README names no program of tools/"; exit 1; }
# the targets of run.sh's build line (continued over backslash-ended lines)
built="$(sed -n '/scripts\/build.sh"/,/[^\\]$/p' "$ROOT/scripts/run.sh" | tr -d '\\')"
failures=0
for p in "${programs[@]}"; do
  if grep -qw -- "$p" <<<"$built"; then echo "ok   $p"; else echo "FAIL $p is not built by run.sh"; failures=$((failures + 1)); fi
done
exit "$failures"
