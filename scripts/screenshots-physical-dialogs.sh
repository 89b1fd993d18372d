#!/bin/sh
# Shows the property dialogs of a physical model's tables, keys, indexes, views, procedures,
# sequences and rules, and its validation page, under Xvfb, and keeps them in
# build/screenshots/pmdialog-*.png.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target tst_pm_dialogs_screenshot -j3
mkdir -p "$build/screenshots"
VT_SCREENSHOT_DIR="$build/screenshots" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x900x24" "$build/tests/bin/tst_pm_dialogs_screenshot"
ls "$build"/screenshots/pmdialog-*.png
