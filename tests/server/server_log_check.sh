#!/usr/bin/env bash
# The server's log of one ctest run holds no error that no test provoked on
# purpose. Two ctest tests of a fixture that every test requires:
#   server_log_check.sh mark  DIR   first: notes where the log ends now
#   server_log_check.sh check DIR   last: reads the log from there
# The note is kept per ctest process (its id is the parent's), so that two
# runs in one build folder do not read each other's start.
#
# An error counts as provoked on purpose when
#   - its statement (or the query it stopped in) holds "corvantis:expected-error",
#     the mark a test puts in SQL text that it sends to fail;
#   - it was raised by a RAISE of a PL/pgSQL function (the server's own
#     refusals, and tests' own assertions), the innermost frame of its context,
#     with one of the SQLSTATEs the server's functions raise themselves (the
#     procedures raise every error again in place, so the frame alone does not
#     tell a refusal from a failing statement; the log is verbose, so each
#     error line carries its SQLSTATE);
#   - or its message matches a line of expected_server_errors.txt (a call the
#     client makes cannot carry a mark: the test that provokes it is named there).
set -uo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
mode="${1:-}" dir="${2:-}"
[[ -n "$dir" && ( "$mode" == mark || "$mode" == check ) ]] || { echo "usage: $0 mark|check DIR" >&2; exit 2; }
note="$dir/server-log-start.$PPID"
export CORVANTIS_PGPORT="${CORVANTIS_PGPORT:-${CORVANTIS_DB_PORT:-}}"
[[ -n "$CORVANTIS_PGPORT" ]] || unset CORVANTIS_PGPORT
log="$(bash "$ROOT/scripts/pg.sh" logfile)" || { echo "cannot find the server's log" >&2; exit 1; }

if [[ "$mode" == mark ]]; then
  mkdir -p "$dir"
  size=0
  [[ -e "$log" ]] && size="$(stat -c %s "$log")"
  printf '%s\n%s\n' "$log" "$size" >"$note"
  echo "the server's log: $log from byte $size"
  exit 0
fi

[[ -r "$note" ]] || { echo "no start was noted for this run ($note): the mark test did not run" >&2; exit 1; }
{ read -r noted; read -r start; } <"$note"
rm -f "$note"
[[ "$noted" == "$log" ]] || { echo "the log moved from $noted to $log during the run" >&2; exit 1; }
[[ -r "$log" ]] || { echo "cannot read $log" >&2; exit 1; }
size="$(stat -c %s "$log")"
if ((size < start)); then
  echo "the log is shorter than at the start: read whole"
  start=0
fi

# Each error report: its lines (the error, then its DETAIL, HINT, QUERY,
# CONTEXT and STATEMENT, written with it). Those a mark or a RAISE accounts
# for are counted here; the others go on as records ending in a NUL.
reports="$(mktemp)" counts="$(mktemp)"
trap 'rm -f "$reports" "$counts"' EXIT
tail -c +"$((start + 1))" "$log" | awk -v counts="$counts" '
  function flush() {
    if (!inreport) return
    total++
    raised = context ~ /^PL\/pgSQL function .* at RAISE$/ && state ~ /^(P0001|P0002|42501|22001|22007|22023|25001|54000|CVREF)$/
    if (index(report, "corvantis:expected-error") == 0 && !raised)
      printf "%s%c", report, 0
    inreport = 0; report = ""; context = ""; state = ""
  }
  {
    if (match($0, /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9:.]+ [^ ]+ \[[0-9]+\] [A-Z]+:  /)) {
      head = substr($0, 1, RLENGTH)
      split(head, parts, " ")
      pid = parts[4]; level = parts[5]; sub(/:$/, "", level)
      if (level == "ERROR" || level == "PANIC") {
        flush(); inreport = 1; reportpid = pid; report = $0
        rest = substr($0, RLENGTH + 1)
        state = match(rest, /^[0-9A-Z][0-9A-Z][0-9A-Z][0-9A-Z][0-9A-Z]: /) ? substr(rest, 1, 5) : ""
        next
      }
      if (inreport && pid == reportpid && level ~ /^(DETAIL|HINT|QUERY|CONTEXT|STATEMENT|LOCATION)$/) {
        if (level == "CONTEXT" && context == "") context = substr($0, RLENGTH + 1)
        report = report "\n" $0; next
      }
      flush(); next
    }
    if (inreport) report = report "\n" $0
  }
  END { flush(); print total + 0 > counts }' >"$reports"

patterns="$HERE/expected_server_errors.txt"
total="$(cat "$counts")" unexpected=0
while IFS= read -r -d '' r; do
  message="$(printf '%s\n' "$r" | head -n 1 | sed -E 's/^[^]]*\] [A-Z]+:  ([0-9A-Z]{5}: )?//')"
  if [[ -r "$patterns" ]] && printf '%s\n' "$message" | grep -q -E -f <(grep -v -E '^[[:space:]]*(#|$)' "$patterns"); then
    continue
  fi
  unexpected=$((unexpected + 1))
  if ((unexpected <= 40)); then
    printf -- '---- unexpected error %d\n%s\n' "$unexpected" "$r"
  fi
done <"$reports"

echo "the server's log of this run: $total error(s), $unexpected not provoked on purpose"
if ((unexpected > 0)); then
  cat <<'TEXT'
A test that provokes an error on purpose says so: "corvantis:expected-error" in
the SQL text it sends (a comment), or a line in tests/server/expected_server_errors.txt
matching the message, with the test that provokes it. Otherwise the error is a fault.
TEXT
  exit 1
fi
exit 0
