#!/usr/bin/env bash
# Takes screenshots of the help viewer showing Vantorel's own help contents with a page open (and,
# with xdotool, the keyword index), under a private X server (Xvfb) and a private settings folder.
#   scripts/screenshots-help.sh [build-dir] [output.png]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$here/build}
out=${2:-$dir/screenshots/help.png}
for tool in xvfb-run import; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "screenshots-help: $tool is missing (apt-get install xvfb imagemagick)" >&2
    exit 1
  fi
done
[ -x "$dir/bin/hkHelp" ] || { echo "screenshots-help: build first ($dir/bin/hkHelp is missing)" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config/Quellbit" "$home/runtime"
chmod 700 "$home/runtime"
cat >"$home/config/Quellbit/hkHelp.conf" <<INI
[HelpMainWindow]
geometry\x=0
geometry\y=0
geometry\w=1040
geometry\h=720
INI

export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime"
export HKHELP="$dir/bin/hkHelp" CONTENTS="$dir/share/vantorel/help/vantorel.cnt" OUT="$out"
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  "$HKHELP" "$CONTENTS" &
  pid=$!
  sleep 4
  # With xdotool, open the branch "Getting started" and show one of its pages.
  if command -v xdotool >/dev/null 2>&1; then
    xdotool mousemove 12 130 click 1
    sleep 0.5
    xdotool mousemove 120 166 click 1
    sleep 0.5
    xdotool mousemove 600 650
    sleep 1
  fi
  import -window root -crop 1040x720+0+0 +repage "$OUT"
  # The keyword index, searched for "data".
  if command -v xdotool >/dev/null 2>&1; then
    xdotool mousemove 106 90 click 1
    sleep 0.5
    xdotool mousemove 100 135 click 1 type data
    sleep 1
    import -window root -crop 1040x720+0+0 +repage "${OUT%.png}-index.png"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
'
echo "$out"
