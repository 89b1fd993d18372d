#!/bin/sh
# Paints the entity-relationship sample of the diagram shapes (boxes, composed line ends, an arc,
# a title block, an image) into build/screenshots/shapes-sample.png for a person to look at.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target tst_diagram_shapesample -j4
mkdir -p "$build/screenshots"
VT_SCREENSHOT_DIR="$build/screenshots" QT_QPA_PLATFORM=offscreen "$build/tests/bin/tst_diagram_shapesample"
echo "$build/screenshots/shapes-sample.png"
