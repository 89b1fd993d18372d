#!/usr/bin/env bash
# Takes screenshots of the tools library's about box and page-setup dialog under Xvfb.
# Usage: scripts/screenshots-tools.sh [BUILD_DIR] [OUTPUT_DIR]   (defaults: build, build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
out="${2:-$build/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
cmake --build "$build" --target tst_about tst_pagesetup -j4 >/dev/null
for t in tst_about tst_pagesetup; do
  VT_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x900x24" "$build/tests/bin/$t" screenshot >/dev/null
done
ls -1 "$out"/*.png
