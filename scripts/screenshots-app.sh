#!/usr/bin/env bash
# Pictures of the main program's side panels and dialogs (browser and output docks, the New
# choosers, also at the size they open with, the colour panel, the find dialog and every
# preferences page) and of the whole window with a logical model, a diagram and the PostgreSQL
# sample model current, for a person to look at, rendered under Xvfb into the folder given
# (default: build/screenshots).
#   scripts/screenshots-app.sh [build folder] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$build/screenshots}
mkdir -p "$out"
VT_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
  VT_BUILD_DIR="$build" VT_SOURCE_DIR="$here" \
  xvfb-run -a -s "-screen 0 1280x900x24" "$build/tests/bin/tst_vtscreenshots"
ls "$out"/app-*.png
