#!/bin/sh
# Shows the diagram editor with a sample diagram and a selection of two boxes in the document tab
# widget under Xvfb and keeps the window in build/screenshots/editor-sample.png.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target tst_editor_screenshot -j4
mkdir -p "$build/screenshots"
VT_SCREENSHOT_DIR="$build/screenshots" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x900x24" "$build/tests/bin/tst_editor_screenshot"
echo "$build/screenshots/editor-sample.png"
