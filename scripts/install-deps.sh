#!/usr/bin/env bash
# Installs the Debian packages the project needs; only what is missing.
# Waits for the package manager instead of failing on its lock: another
# set-up of this project waits for this one (a lock of our own), and every
# apt-get waits while another apt or dpkg run holds the system's locks.
source "$(dirname "$0")/common.sh"

PACKAGES=(
  build-essential cmake ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-webengine-dev
  libqt6opengl6-dev
  unixodbc unixodbc-dev odbc-postgresql postgresql postgresql-contrib postgresql-15-cron
  libxlsxwriter-dev liborcus-dev libboost-dev libfreexl-dev
  libcurl4-openssl-dev qtkeychain-qt6-dev libproj-dev
  fonts-noto-cjk libjs-leaflet
  libgtest-dev libgmock-dev googletest libbenchmark-dev
)
APT_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
OWN_LOCK="/var/tmp/corvantis-packages.lock"

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$p"
    fi
  done
}

# "pid command" of a process holding one of the package manager's locks.
apt_lock_holder() {
  local f inode pid
  for f in "${APT_LOCKS[@]}"; do
    [[ -e "$f" ]] || continue
    inode="$(stat -c '%i' "$f")"
    # /proc/locks: "1: POSIX ADVISORY WRITE pid maj:min:inode start end";
    # a waiting request ("1: -> POSIX ...") holds nothing.
    pid="$(awk -v ino="$inode" '$2 != "->" { n = split($6, a, ":"); if (a[n] == ino) { print $5; exit } }' \
             /proc/locks 2>/dev/null)"
    if [[ -n "$pid" ]]; then
      echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c1-100)"
      return
    fi
  done
}

wait_for_apt_locks() {
  local holder shown=""
  while holder="$(apt_lock_holder)"; [[ -n "$holder" ]]; do
    [[ -n "$shown" ]] || say "waiting for the package manager's lock (held by pid $holder)"
    shown=1
    sleep 3
  done
}

# apt-get as root, after the locks are free; a lock taken between the wait
# and the call is waited for too.
apt_get() {
  local err rc attempt
  err="$(mktemp)"
  for attempt in $(seq 1 600); do
    wait_for_apt_locks
    rc=0
    # Without the project's ODBC settings: the driver package registers itself
    # in whatever odbcinst.ini ODBCSYSINI names (ours keeps logging off).
    $SUDO env -u ODBCSYSINI -u ODBCINI DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$err" || rc=$?
    cat "$err" >&2
    if ((rc == 0)); then
      rm -f "$err"
      return 0
    fi
    grep -qiE 'could not get lock|unable to acquire|unable to lock' "$err" || break
    sleep 3
  done
  rm -f "$err"
  return "$rc"
}

SUDO=""; [[ $(id -u) -eq 0 ]] || SUDO="sudo"
[[ -n "$(missing_packages)" ]] || exit 0

# One package step of this project at a time; the next one finds the
# packages in place.
touch "$OWN_LOCK" 2>/dev/null && chmod 666 "$OWN_LOCK" 2>/dev/null || true
exec 7>>"$OWN_LOCK"
if ! flock -n 7; then
  say "waiting for another set-up's package step to end"
  flock 7
fi
mapfile -t missing < <(missing_packages)
if ((${#missing[@]})); then
  say "installing: ${missing[*]}"
  apt_get update -q || die "apt-get update failed"
  apt_get install -y -q "${missing[@]}" || die "installing the packages failed"
fi
