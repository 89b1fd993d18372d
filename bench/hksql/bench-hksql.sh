#!/usr/bin/env bash
# Pipes a 1,000,000-row select through hksql and through unixODBC's isql, against the test
# PostgreSQL and SQLite data sources, and on PostgreSQL through psql too, and prints the
# wall-clock seconds of each (best of three).
# hksql writes its padded columns; isql runs in batch mode with comma-delimited output (-b -d,),
# since its boxed table output takes time that grows with the square of the row count (about
# 1.7 s for 10,000 rows and 143 s for 100,000 here) and would not finish a million rows.
#
#   bench/hksql/bench-hksql.sh [build-dir]
#
# Starts the test servers itself (scripts/with-test-servers.sh) unless they already run.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
if [ -z "${VT_TEST_SERVERS:-}" ]; then
  exec "$here/scripts/with-test-servers.sh" "$0" "$build"
fi
hksql="$build/bin/hksql"
[ -x "$hksql" ] || { echo "no $hksql: build first" >&2; exit 1; }
command -v isql >/dev/null || { echo "isql (unixodbc) is missing" >&2; exit 1; }
export LC_ALL=C.UTF-8
rows=1000000
runs=3

# Seconds that a command line takes, best of $runs; its output goes through a pipe into wc.
best() {
  local best="" t
  for _ in $(seq 1 $runs); do
    local start end
    start=$(date +%s.%N)
    bash -c "$1" >/dev/null
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" -eq 1 ]; then best=$t; fi
  done
  printf '%.2f' "$best"
}

select="select id, name, amount from hk_bench"

report() {
  local label=$1 logon=$2 dsn=$3 uid=$4 pwd=$5
  local lines
  lines=$(echo "$select;" | "$hksql" -v "$logon" | grep -c '^  ' || true)
  local t_hksql t_isql
  t_hksql=$(best "echo '$select;' | '$hksql' -v '$logon' | wc -c")
  t_isql=$(best "echo '$select' | isql -b -d, '$dsn' '$uid' '$pwd' | wc -c")
  printf '%-12s %9d rows  hksql %6ss  isql %6ss' "$label" "$((lines - 1))" "$t_hksql" "$t_isql"
  if [ -n "${6:-}" ]; then
    printf '  psql %6ss' "$(best "PGPASSWORD='$VT_TEST_PG_PWD' psql -h 127.0.0.1 -p '$VT_TEST_PG_PORT' -U '$uid' -c '$select' vantorel_test | wc -c")"
  fi
  printf '\n'
}

pg_logon="$VT_TEST_PG_UID/$VT_TEST_PG_PWD@$VT_TEST_PG_DSN"
"$hksql" -v -c "$pg_logon" >/dev/null 2>&1 <<SQL
drop table hk_bench;
create table hk_bench as select g as id, 'row number ' || g as name, g * 1.25 as amount from generate_series(1, $rows) g;
SQL

sqlite_logon="bench/@$VT_TEST_SQLITE_DSN"
"$hksql" -v -c "$sqlite_logon" >/dev/null 2>&1 <<SQL
drop table hk_bench;
create table hk_bench (id integer, name varchar(40), amount numeric(12,2));
insert into hk_bench with recursive g(n) as (select 1 union all select n + 1 from g where n < $rows) select n, 'row number ' || n, n * 1.25 from g;
SQL

echo "hksql and isql, $rows-row select piped into wc, best of $runs runs:"
report PostgreSQL "$pg_logon" "$VT_TEST_PG_DSN" "$VT_TEST_PG_UID" "$VT_TEST_PG_PWD" psql
report SQLite "$sqlite_logon" "$VT_TEST_SQLITE_DSN" "" ""
