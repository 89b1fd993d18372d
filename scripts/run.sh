#!/usr/bin/env bash
# Installs what is missing, builds Vantorel and starts it on a sample workspace: a project on the
# sample database (an SQLite file reached through an ODBC data source named "VantorelSample",
# added beside the machine's and the user's own data sources, which stay as they are and stay
# listed) with a file of sample queries, and a sample PostgreSQL model that opens in its editor.
# Without a display it says how to run Vantorel and opens hksql on the sample database.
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
"$here/scripts/sample-odbc.sh" "$run"
export ODBCSYSINI="$run"

# The sample workspace; files already there are the user's and are left as they are.
work="$run/workspace"
mkdir -p "$work"
for file in queries.sql sample.PGModel; do
  if [ ! -f "$work/$file" ]; then
    cp "$here/share/vantorel/sample/$file" "$work/$file"
  fi
done
if [ ! -f "$work/sample.VTProject" ]; then
  cat >"$work/sample.VTProject" <<XML
<?xml version="1.0" encoding="utf-8"?>
<VTProject Name="Sample" Version="2.2">
 <Properties AutoConnect="0" DataSourceName="VantorelSample" PromptDataSourceName="0" PromptPassword="0" PromptUserID="0" SavePassword="0" UserID="sample"/>
 <Child Class="SQLFile" Location="queries.sql"/>
</VTProject>
XML
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$dir/bin/Vantorel" "$work/sample.VTProject" "$work/sample.PGModel" "$@"
fi
cat >&2 <<TEXT
There is no display, so Vantorel cannot show its window here. Run this script in a desktop
session, or under a virtual display:  xvfb-run -a scripts/run.sh
The sample workspace is in $work. Meanwhile hksql opens the sample database.
TEXT
if [ -x "$dir/bin/hksql" ]; then
  exec "$dir/bin/hksql" "sample/@VantorelSample" "$@"
fi
# Until the SQL shell is built, unixODBC's own shell stands in.
exec isql -v VantorelSample "$@"
