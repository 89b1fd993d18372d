#!/bin/sh
# Shows the property dialogs of a physical model of the test dialect, of a column and of a domain
# under Xvfb, every tab in turn, and keeps them in build/screenshots/pages-<dialog>-<tab>.png.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target tst_pm_pages_screenshot -j3
mkdir -p "$build/screenshots"
VT_SCREENSHOT_DIR="$build/screenshots" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x900x24" "$build/tests/bin/tst_pm_pages_screenshot"
ls "$build"/screenshots/pages-*.png
