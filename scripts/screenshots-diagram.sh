#!/bin/sh
# Paints a sample diagram with the shapes' own paint code and writes it to
# <build>/screenshots/diagram-shapes.png for a person to look at.
#   scripts/screenshots-diagram.sh [build-dir]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target tst_diagram_picture -j4 >/dev/null
mkdir -p "$build/screenshots"
QT_QPA_PLATFORM=offscreen VT_SCREENSHOT_DIR="$build/screenshots" \
  "$build/tests/bin/tst_diagram_picture" -silent
echo "$build/screenshots/diagram-shapes.png"
