#!/bin/sh
# Shows the PostgreSQL table (at the size it opens with), index and sequence dialogs, tab by tab,
# under Xvfb, and keeps them in build/screenshots/pgdialog-*.png.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target tst_pg_dialogs_screenshot -j3
mkdir -p "$build/screenshots"
VT_SCREENSHOT_DIR="$build/screenshots" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x900x24" "$build/tests/bin/tst_pg_dialogs_screenshot"
ls "$build"/screenshots/pgdialog-*.png
