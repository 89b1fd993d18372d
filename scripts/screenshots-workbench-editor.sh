#!/bin/sh
# Shows an SQL file open in its editor window (highlighted as PostgreSQL, with a history entry and
# the find bar), the window with a result grid and the bind-variable dialog under Xvfb, and keeps
# them in build/screenshots/sqleditor-file.png, sqleditor-result.png and sqleditor-variables.png.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target tst_sqleditor_screenshot -j4
mkdir -p "$build/screenshots"
VT_SCREENSHOT_DIR="$build/screenshots" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x900x24" "$build/tests/bin/tst_sqleditor_screenshot"
echo "$build/screenshots/sqleditor-file.png"
echo "$build/screenshots/sqleditor-result.png"
echo "$build/screenshots/sqleditor-variables.png"
