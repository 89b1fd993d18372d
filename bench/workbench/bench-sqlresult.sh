#!/usr/bin/env bash
# Loads a 1,000,000-row select of five columns into the SQL editor's result grid and into a TSV
# file, beside hksql running the same select (bench_sqlresult), against the test PostgreSQL server.
#   bench/workbench/bench-sqlresult.sh [build-dir]
# Starts the test servers itself (scripts/with-test-servers.sh) unless they already run. Runs twice:
# on the test data source as it is, where the workbench's connection asks the PostgreSQL driver to
# fetch the rows through a cursor, 4096 at a time, and on a copy of it that sets UseDeclareFetch=0,
# which the connection leaves as it is: the driver then reads the whole result when the select
# executes. hksql reads the whole result at execution in both.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
if [ -z "${VT_TEST_SERVERS:-}" ]; then
  exec "$here/scripts/with-test-servers.sh" "$0" "$build"
fi
[ -x "$build/bench/bench_sqlresult" ] || { echo "no $build/bench/bench_sqlresult: build with --bench" >&2; exit 1; }
[ -x "$build/bin/hksql" ] || { echo "no $build/bin/hksql: build first" >&2; exit 1; }
echo "== $VT_TEST_PG_DSN: the workbench has the driver fetch through a cursor, 4096 rows at a time"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_sqlresult" "${VT_BENCH_RUNS:-3}"
ini="$ODBCSYSINI/odbc.ini"
{
  echo
  echo "[VantorelBenchPGWhole]"
  sed -n "/^\[$VT_TEST_PG_DSN\]/,/^\$/p" "$ini" | sed '1d;/^$/d'
  echo "UseDeclareFetch=0"
} >>"$ini"
echo "== VantorelBenchPGWhole (UseDeclareFetch=0): the driver reads the whole result at execution"
VT_TEST_PG_DSN=VantorelBenchPGWhole QT_QPA_PLATFORM=offscreen "$build/bench/bench_sqlresult" "${VT_BENCH_RUNS:-3}"
