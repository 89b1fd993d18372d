#!/bin/sh
# Shows a physical model of the test dialect open in its editor and its script dialog under Xvfb,
# and keeps them in build/screenshots/pmeditor-model.png and build/screenshots/pmeditor-script.png.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target tst_pm_editor_screenshot -j3
mkdir -p "$build/screenshots"
VT_SCREENSHOT_DIR="$build/screenshots" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x900x24" "$build/tests/bin/tst_pm_editor_screenshot"
echo "$build/screenshots/pmeditor-model.png"
echo "$build/screenshots/pmeditor-script.png"
