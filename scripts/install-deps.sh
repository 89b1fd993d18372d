#!/usr/bin/env bash
# Installs from Debian whatever Vantorel needs to build, run and test, and nothing when all is there.
# Works as root without a terminal; with sudo when run by another user.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libqt6sql6-odbc qt6-qpa-plugins
  unixodbc unixodbc-dev odbc-postgresql odbc-mariadb libsqliteodbc sqlite3
  postgresql mariadb-server mariadb-client
  libreadline-dev zlib1g-dev libqscintilla2-qt6-dev
  xvfb xauth fonts-dejavu-core adwaita-icon-theme
  breeze-icon-theme  # the program's pictures are drawn from it at build time
  xterm fonts-wqy-microhei  # the terminal screenshot of hksql's wide-text output
  openbox  # the window manager of the session screenshots (scripts/screenshots-session.sh)
  qtkeychain-qt6-dev gnome-keyring dbus-daemon dbus-bin  # saved passwords and their tests
  poppler-utils  # the printed model report is looked at and read (pdftoppm, pdftotext)
  valgrind jq  # scripts/test.sh --memcheck
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Keep the machine's own database services from being started by the package scripts: the tests
# run servers of their own on private ports.
policy=/usr/sbin/policy-rc.d
made_policy=0
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  made_policy=1
fi
cleanup() { if [ "$made_policy" = 1 ]; then $sudo rm -f "$policy"; fi; }
trap cleanup EXIT

$sudo apt-get update -q </dev/null
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
