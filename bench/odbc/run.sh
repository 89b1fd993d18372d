#!/usr/bin/env bash
# Fetches 1,000,000 rows of five columns from PostgreSQL as text, once through the ODBC classes
# (bench_odbc) and once through unixODBC's isql, both writing to /dev/null, and prints the rows
# per second of each. Starts the private test servers itself.
#
#   bench/odbc/run.sh [BUILD_DIR]      (default build; the program is BUILD_DIR/bench/bench_odbc,
#                                       configured with -DVT_BENCH=ON and built when missing)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)

source "$here/bench/bench-setup.sh"
vt_bench_setup bench_odbc "$0" "$@"

rows=1000000
runs=${VT_BENCH_RUNS:-3}
dsn=$VT_TEST_PG_DSN uid=$VT_TEST_PG_UID pwd=$VT_TEST_PG_PWD
query="SELECT id, name, amount, created, note FROM bench_rows"

echo "Filling bench_rows with $rows rows ..." >&2
isql -b "$dsn" "$uid" "$pwd" >/dev/null <<SQL
CREATE TABLE bench_rows (id INTEGER PRIMARY KEY, name VARCHAR(40), amount NUMERIC(12,2), created TIMESTAMP, note TEXT)
INSERT INTO bench_rows SELECT g, 'name ' || g, g * 1.25, TIMESTAMP '2024-01-01' + g * INTERVAL '1 second', md5(g::text) FROM generate_series(1, $rows) AS g
ANALYZE bench_rows
SQL
count=$(echo "SELECT COUNT(*) FROM bench_rows" | isql -b -d, "$dsn" "$uid" "$pwd" | tr -dc '0-9')
[ "$count" = "$rows" ] || { echo "bench_rows has $count rows, not $rows" >&2; exit 1; }

now() { date +%s.%N; }
rate() { awk -v r="$rows" -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", r / (b - a) }'; }

best_ours=0 best_isql=0
for i in $(seq 1 "$runs"); do
  t0=$(now)
  "$bench" "$dsn" "$uid" "$pwd" "$query" >/dev/null 2>"$build/bench/bench_odbc.err"
  t1=$(now)
  echo "$query" | isql -b -x0x09 "$dsn" "$uid" "$pwd" >/dev/null
  t2=$(now)
  ours=$(rate "$t0" "$t1") theirs=$(rate "$t1" "$t2")
  echo "run $i: bench_odbc $ours rows/s, isql $theirs rows/s" >&2
  [ "$ours" -gt "$best_ours" ] && best_ours=$ours
  [ "$theirs" -gt "$best_isql" ] && best_isql=$theirs
done
ratio=$(awk -v a="$best_ours" -v b="$best_isql" 'BEGIN { printf "%.2f", b / a }')
echo "best of $runs: bench_odbc $best_ours rows/s, isql $best_isql rows/s (isql/bench_odbc = $ratio)"
