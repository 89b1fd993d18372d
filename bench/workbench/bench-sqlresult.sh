#!/usr/bin/env bash
# Loads a 1,000,000-row select of five columns into the SQL editor's result grid and into a TSV
# file, beside hksql running the same select (bench_sqlresult), against the test PostgreSQL server.
#   bench/workbench/bench-sqlresult.sh [build-dir]
# Starts the test servers itself (scripts/with-test-servers.sh) unless they already run. Runs twice:
# on the test data source as it is, where the PostgreSQL driver reads the whole result when the
# select executes, and on a copy of it with the driver's cursor fetching (UseDeclareFetch=1,
# Fetch=4096), where rows come from the server as they are fetched.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
if [ -z "${VT_TEST_SERVERS:-}" ]; then
  exec "$here/scripts/with-test-servers.sh" "$0" "$build"
fi
[ -x "$build/bench/bench_sqlresult" ] || { echo "no $build/bench/bench_sqlresult: build with --bench" >&2; exit 1; }
[ -x "$build/bin/hksql" ] || { echo "no $build/bin/hksql: build first" >&2; exit 1; }
echo "== $VT_TEST_PG_DSN: the driver reads the whole result at execution"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_sqlresult" "${VT_BENCH_RUNS:-3}"
ini="$ODBCSYSINI/odbc.ini"
{
  echo
  echo "[VantorelBenchPGCursor]"
  sed -n "/^\[$VT_TEST_PG_DSN\]/,/^\$/p" "$ini" | sed '1d;/^$/d'
  echo "UseDeclareFetch=1"
  echo "Fetch=4096"
} >>"$ini"
echo "== VantorelBenchPGCursor: the driver fetches 4096 rows at a time through a cursor"
VT_TEST_PG_DSN=VantorelBenchPGCursor QT_QPA_PLATFORM=offscreen "$build/bench/bench_sqlresult" "${VT_BENCH_RUNS:-3}"
