#!/usr/bin/env bash
# Takes a screenshot of hksql's padded output with non-Latin text (Swedish, German, Cyrillic,
# Japanese and full-width letters) in an xterm under a private X server (Xvfb), against a private
# SQLite data source, so that a person can see whether the columns line up.
#   scripts/screenshots-hksql.sh [build-dir] [output.png]   (defaults: build, build/screenshots/hksql-wide.png)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$here/build}
out=${2:-$dir/screenshots/hksql-wide.png}
for tool in Xvfb xterm; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "screenshots-hksql: $tool is missing (apt-get install xvfb xterm)" >&2
    exit 1
  fi
done
cmake --build "$dir" --target hksql vtscreengrab -j4 >/dev/null
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")

work=$(mktemp -d)
xvfb_pid="" xterm_pid=""
cleanup() {
  set +e
  for pid in "$xterm_pid" "$xvfb_pid"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A private SQLite data source (the machine's own ODBC configuration is left alone).
multiarch=$(gcc -print-multiarch 2>/dev/null || dpkg-architecture -qDEB_HOST_MULTIARCH)
mkdir -p "$work/odbc" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/odbc/odbcinst.ini" <<INI
[SQLite3]
Description=SQLite3 ODBC driver
Driver=/usr/lib/$multiarch/odbc/libsqlite3odbc.so
INI
cat >"$work/odbc/odbc.ini" <<INI
[VantorelShot]
Description=Vantorel screenshot SQLite
Driver=SQLite3
Database=$work/shot.db
INI
: >"$work/odbc/user-odbc.ini"

cat >"$work/wide.sql" <<'SQL'
create table people (id integer, language varchar(10), name varchar(16), city varchar(12));
insert into people values (1, 'Swedish', 'Åsa Öberg', 'Malmö');
insert into people values (2, 'German', 'Jürgen Weiß', 'Köln');
insert into people values (3, 'Russian', 'Фёдор Иванов', 'Москва');
insert into people values (4, 'Japanese', '山田太郎', '東京都');
insert into people values (5, 'Full-width', 'ＦＵＬＬ　ｗｉｄｔｈ', 'Ｏｓａｋａ');
insert into people values (6, 'English', 'Plain', 'Oslo');
select id, language, name as 名前, city from people order by id;
SQL

# Waits up to 30 s until the file exists, while the process (its output in the log) still runs.
wait_for() {
  local file=$1 pid=$2 log=$3
  for _ in $(seq 1 300); do
    [ -e "$file" ] && return 0
    kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; exit 1; }
    sleep 0.1
  done
  echo "screenshots-hksql: $file did not appear" >&2
  exit 1
}

# A free display number: no lock file and no socket.
display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for "/tmp/.X11-unix/X$display" "$xvfb_pid" "$work/xvfb.log"

# A monospace font for Latin and Cyrillic, and one of double width for the wide characters.
font="DejaVu Sans Mono" wide="WenQuanYi Micro Hei Mono"
fc-list -q "$font" || font=monospace
fc-list -q "$wide" || wide=$font

export DISPLAY=":$display" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
export ODBCSYSINI="$work/odbc" ODBCINI="$work/odbc/user-odbc.ini"
unset LANGUAGE
# hksql runs the statements; then the terminal's window id (xterm hands it to its child) and the
# exit code go to files (the code is moved in whole, so that a file seen is a file written). -hold keeps the window with the output open.
xterm -hold -geometry 96x40+0+0 -fa "$font" -fd "$wide" -fs 12 -bg white -fg black -u8 \
  -e bash -c '"$1" -c -f"$2" /@VantorelShot; status=$?; echo "$WINDOWID" >"$4"; echo $status >"$3.new"; mv "$3.new" "$3"' hksql \
  "$dir/bin/hksql" "$work/wide.sql" "$work/done" "$work/window" >"$work/xterm.log" 2>&1 &
xterm_pid=$!
wait_for "$work/done" "$xterm_pid" "$work/xterm.log"
[ "$(cat "$work/done")" = 0 ] || echo "screenshots-hksql: hksql ended with $(cat "$work/done")" >&2
sleep 0.5   # xterm draws the last lines
QT_QPA_PLATFORM=xcb "$dir/tests/bin/vtscreengrab" "$out" "$(cat "$work/window")"
echo "$out"
