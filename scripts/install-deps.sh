#!/usr/bin/env bash
# Installs the Debian packages the project needs; only what is missing.
source "$(dirname "$0")/common.sh"

PACKAGES=(
  build-essential cmake ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-webengine-dev
  libqt6opengl6-dev
  unixodbc unixodbc-dev odbc-postgresql postgresql postgresql-contrib
  libxlsxwriter-dev liborcus-dev libboost-dev libfreexl-dev
  libcurl4-openssl-dev qtkeychain-qt6-dev libproj-dev
  fonts-noto-cjk libjs-leaflet
  libgtest-dev libgmock-dev googletest libbenchmark-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  say "installing: ${missing[*]}"
  SUDO=""; [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Without the project's ODBC settings: the driver package registers itself
  # in whatever odbcinst.ini ODBCSYSINI names (ours keeps logging off).
  $SUDO env -u ODBCSYSINI -u ODBCINI apt-get update -q
  $SUDO env -u ODBCSYSINI -u ODBCINI apt-get install -y -q "${missing[@]}"
fi
