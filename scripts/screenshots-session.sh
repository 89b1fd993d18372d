#!/usr/bin/env bash
# Pictures of a user's first hour in the main window, for a person to look at, taken under a real
# X server (Xvfb) with a window manager (openbox, which scripts/install-deps.sh installs): the
# first start, the Browser with a workspace of two projects and a file not yet saved, the
# Validation page after two runs with the changed model's tab and the window title marked, and a
# model of 20 tables reverse engineered from the PostgreSQL test server. The printed report's
# pages come from tst_pm_export. The README's pictures are docs/browser.png (session-browser.png)
# and docs/validate-sample.png (session-validation.png).
#   scripts/screenshots-session.sh [build folder] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$build/screenshots}
mkdir -p "$out"
if ! command -v openbox >/dev/null 2>&1; then
  echo "openbox is not installed (apt-get install openbox)" >&2
  exit 1
fi
display=:$((150 + RANDOM % 100))
Xvfb "$display" -screen 0 1366x900x24 -nolisten tcp &
xvfb=$!
wm=
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox &
wm=$!
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb VT_SCREENSHOT_DIR="$out"
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
export VT_BUILD_DIR="$build" VT_SOURCE_DIR="$here"
"$here/scripts/with-test-servers.sh" "$build/tests/bin/tst_vantorelsession" screenshots \
  reverseEngineeredBoxesDoNotOverlap
"$build/tests/bin/tst_pm_export" printedReport
ls "$out"/session-*.png "$out"/physical-report-*.png
