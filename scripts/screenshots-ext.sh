#!/usr/bin/env bash
# Pictures of the widget library's pages (property editor, fill page, ruler) for a person to look
# at, rendered under Xvfb into the folder given (default: build/screenshots).
#   scripts/screenshots-ext.sh [build folder] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$build/screenshots}
mkdir -p "$out"
VT_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" \
  "$build/tests/bin/tst_fgwpages" screenshots
ls "$out"
