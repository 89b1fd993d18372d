#!/usr/bin/env bash
# Copies 1,000,000 rows of five columns from one PostgreSQL table into another, with the data import
# (bench_import, two connections, a commit every 10,000 rows) and with psql's \copy out to a file
# and \copy in from it, and prints the rows per second of each. The import runs twice: on the test
# data source, whose driver guards every statement with a savepoint (its default), and on one that
# rolls back whole transactions (psqlODBC's "Protocol=7.4-1"). Starts the private test servers itself.
#
#   bench/transfer/run.sh [BUILD_DIR]      (default build; the program is BUILD_DIR/bench/bench_import,
#                                           configured with -DVT_BENCH=ON and built when missing)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)

source "$here/bench/bench-setup.sh"
vt_bench_setup bench_import "$0" "$@"

rows=1000000
runs=${VT_BENCH_RUNS:-3}
dsn=$VT_TEST_PG_DSN uid=$VT_TEST_PG_UID
export PGPASSWORD=$VT_TEST_PG_PWD QT_QPA_PLATFORM=offscreen
pg() { psql -q -X -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$VT_TEST_PG_PORT" -U "$uid" -d vantorel_test "$@"; }
# The same server through a data source without the per-statement savepoints.
cat >>"$ODBCINI" <<INI
[VantorelBenchPGTx]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$VT_TEST_PG_PORT
Database=vantorel_test
Protocol=7.4-1
INI
columns="id INTEGER PRIMARY KEY, name VARCHAR(40), amount NUMERIC(12,2), created TIMESTAMP, note TEXT"

echo "Filling bench_import_src with $rows rows ..." >&2
pg <<SQL
CREATE TABLE bench_import_src ($columns);
CREATE TABLE bench_import_dst ($columns);
CREATE TABLE bench_copy_dst ($columns);
INSERT INTO bench_import_src SELECT g, 'name ' || g, g * 1.25, TIMESTAMP '2024-01-01' + g * INTERVAL '1 second', md5(g::text) FROM generate_series(1, $rows) AS g;
ANALYZE bench_import_src;
SQL

now() { date +%s.%N; }
rate() { awk -v r="$rows" -v s="$1" 'BEGIN { printf "%.0f", r / s }'; }
file=$(mktemp "${TMPDIR:-/tmp}/bench_import.XXXXXX")
trap 'rm -f "$file"' EXIT

# Runs the import from bench_import_src into bench_import_dst on data source $1; prints rows per second.
import() {
  pg -c "TRUNCATE bench_import_dst"
  local copied seconds count
  read -r copied seconds < <("$bench" "$1" "$uid" "$VT_TEST_PG_PWD" \
    bench_import_src bench_import_dst 10000 2>"$build/bench_import.err")
  [ "$copied" = "$rows" ] || { echo "bench_import copied $copied rows, not $rows" >&2; exit 1; }
  count=$(pg -t -A -c "SELECT COUNT(*) FROM bench_import_dst")
  [ "$count" = "$rows" ] || { echo "bench_import_dst has $count rows, not $rows" >&2; exit 1; }
  rate "$seconds"
}
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { print b - a }'; }
best() { [ "$1" -gt "$2" ] && echo "$1" || echo "$2"; }

best_ours=0 best_tx=0 best_out=0 best_in=0 best_copy=0
for i in $(seq 1 "$runs"); do
  ours=$(import "$dsn")
  tx=$(import VantorelBenchPGTx)
  pg -c "TRUNCATE bench_copy_dst"
  t0=$(now)
  pg -c "\\copy bench_import_src TO '$file'"
  t1=$(now)
  pg -c "\\copy bench_copy_dst FROM '$file'"
  t2=$(now)
  out=$(rate "$(elapsed "$t0" "$t1")") in=$(rate "$(elapsed "$t1" "$t2")") copy=$(rate "$(elapsed "$t0" "$t2")")
  echo "run $i: import $ours rows/s (without savepoints $tx rows/s);" \
    "psql \\copy out $out rows/s, in $in rows/s, out and in $copy rows/s" >&2
  best_ours=$(best "$ours" "$best_ours") best_tx=$(best "$tx" "$best_tx")
  best_out=$(best "$out" "$best_out") best_in=$(best "$in" "$best_in") best_copy=$(best "$copy" "$best_copy")
done
ratio() { awk -v a="$1" -v b="$best_copy" 'BEGIN { printf "%.1f", b / a }'; }
echo "best of $runs: import $best_ours rows/s (copy/import $(ratio "$best_ours")), without savepoints" \
  "$best_tx rows/s ($(ratio "$best_tx")); psql \\copy out $best_out rows/s, in $best_in rows/s," \
  "out and in $best_copy rows/s"
