#!/usr/bin/env bash
# Installs what is missing, builds Vantorel and starts it on the sample database: an SQLite file
# reached through an ODBC data source named "VantorelSample", defined in an odbc.ini of the build
# tree so that the machine's own ODBC configuration is left alone.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
# Only what runs is built, not the tests (scripts/test.sh builds everything).
dir=$("$here/scripts/build.sh" --product | tail -n 1)

run="$dir/run"
mkdir -p "$run"
if [ ! -f "$run/sample.db" ]; then
  sqlite3 "$run/sample.db" <"$here/share/vantorel/sample/sample.sql"
fi
multiarch=$(gcc -print-multiarch 2>/dev/null || dpkg-architecture -qDEB_HOST_MULTIARCH)
cat >"$run/odbcinst.ini" <<INI
[SQLite3]
Description=SQLite3 ODBC driver
Driver=/usr/lib/$multiarch/odbc/libsqlite3odbc.so
INI
cat >"$run/odbc.ini" <<INI
[VantorelSample]
Description=Vantorel sample database
Driver=SQLite3
Database=$run/sample.db
INI
export ODBCSYSINI="$run" ODBCINI="$run/odbc.ini"

if [ -x "$dir/bin/hksql" ]; then
  exec "$dir/bin/hksql" "sample/@VantorelSample" "$@"
fi
# Until the SQL shell is built, unixODBC's own shell stands in.
exec isql -v VantorelSample "$@"
