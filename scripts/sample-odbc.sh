#!/usr/bin/env bash
# Writes the ODBC configuration that scripts/run.sh starts Vantorel with into the folder given:
# odbcinst.ini and odbc.ini hold the machine's own drivers and system data sources (from
# $ODBCSYSINI, else /etc) with the sample's SQLite driver and its "VantorelSample" data source
# added. Pointing ODBCSYSINI at that folder leaves the user's own data sources (~/.odbc.ini or
# $ODBCINI) where they are, so they stay listed beside the sample's.
#   scripts/sample-odbc.sh FOLDER
set -euo pipefail
run=${1:?usage: sample-odbc.sh FOLDER}
mkdir -p "$run"
sys=${ODBCSYSINI:-/etc}
if [ "$(cd "$sys" 2>/dev/null && pwd)" = "$(cd "$run" && pwd)" ]; then
  sys=/etc
fi
multiarch=$(gcc -print-multiarch 2>/dev/null || dpkg-architecture -qDEB_HOST_MULTIARCH)
driver=/usr/lib/$multiarch/odbc/libsqlite3odbc.so

# A file of the machine without the section of the given name (the sample's own).
without_section() {
  local file=$1 name=$2
  [ -f "$file" ] || return 0
  awk -v name="[$name]" '
    /^[[:space:]]*\[/ { skip = ($0 == name) }
    !skip { print }' "$file"
}

{
  without_section "$sys/odbcinst.ini" "Vantorel SQLite3"
  printf '\n[Vantorel SQLite3]\nDescription=SQLite3 ODBC driver for the Vantorel sample\nDriver=%s\n' "$driver"
} >"$run/odbcinst.ini.new"
{
  without_section "$sys/odbc.ini" "VantorelSample"
  printf '\n[VantorelSample]\nDescription=Vantorel sample database\nDriver=Vantorel SQLite3\nDatabase=%s\n' \
    "$run/sample.db"
} >"$run/odbc.ini.new"
mv "$run/odbcinst.ini.new" "$run/odbcinst.ini"
mv "$run/odbc.ini.new" "$run/odbc.ini"
