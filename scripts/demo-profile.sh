#!/usr/bin/env bash
# Points a client profile at the demo's stand-ins on 127.0.0.1; the rest of
# the profile stays. run.sh does it for the demo's own profile.
#   demo-profile.sh PROFILE ADDRESS_PORT CARD_PORT START_PORT LOGIN_KEY_FILE START_PAGE_PROGRAM
# The address services answer the address search, the card-payment pages the
# card payment and the card site of the card approvals (https, the test-only
# certificates), and the start page the company web site: the start page,
# the subway page, the remote-support page and the operator's home page. The
# web login key of LOGIN_KEY_FILE, which the start page checks the home
# address with, goes to the profile's secret store (its private file beside
# the profile), never into the profile.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[[ $# -eq 6 ]] || { echo "usage: demo-profile.sh PROFILE ADDRESS_PORT CARD_PORT START_PORT LOGIN_KEY_FILE START_PAGE_PROGRAM" >&2; exit 2; }
profile="$1" address="http://127.0.0.1:$2" card="localhost:$3" start="127.0.0.1:$4" key="$5" start_page="$6"

# Sets SECTION/KEY of an INI profile to a quoted value; the rest stays.
ini_set() {
  local file="$1" section="$2" key="$3" value="$4" tmp
  value="${value//\\/\\\\}"
  value="${value//\"/\\\"}"
  touch "$file"
  tmp="$(mktemp "$file.XXXXXX")"
  awk -v sec="[$section]" -v key="$key" -v line="$key=\"$value\"" '
    /^\[.*\]$/ { if (in_sec && !done) { print line; done = 1 } in_sec = ($0 == sec) }
    in_sec && index($0, key "=") == 1 { if (!done) { print line; done = 1 } next }
    { print }
    END { if (!done) { if (!in_sec) print sec; print line } }' "$file" >"$tmp"
  mv "$tmp" "$file"
}

mkdir -p "$(dirname "$profile")"
for k in ADDR_KAKAO_URL ADDR_NAVER_URL ADDR_GEOCODE_URL; do ini_set "$profile" SETTING "$k" "$address"; done
ini_set "$profile" SETTING CARD_PAY_URL "https://$card"
ini_set "$profile" SETTING CARD_SITE_HOST "$card"
ini_set "$profile" SETTING CARD_CAFILE "$ROOT/tests/support/certs/ca.pem"
ini_set "$profile" SETTING WEB_HOST "$start"
ini_set "$profile" SETTING SUBWAY_URL "http://$start/subway/"
ini_set "$profile" SETTING REMOTE_SUPPORT_URL "http://$start/support/"
"$start_page" --store-login-key "$profile" --login-key-file "$key"
