#!/usr/bin/env bash
# Reverse engineers synthetic schemas into models and times each run beside the database's dump tool
# on the same server: PostgreSQL schemas (plain, and with a domain-typed column in every table)
# beside pg_dump -s, MySQL databases on the MariaDB test server holding 3,300 other tables beside
# mariadb-dump --no-data. Sizes 100, 400 and 2,000 tables (MySQL 20, 400 and 2,000), or those given.
# Starts the private test servers itself.
#
#   bench/reverse/run.sh [BUILD_DIR [pg|pgdomain|my ...] [SIZES...]]
#                        (default build and every case; the program is BUILD_DIR/bench/bench_reverse,
#                         built when missing)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)

source "$here/bench/bench-setup.sh"
vt_bench_setup bench_reverse "$0" "$@"
shift || true
export QT_QPA_PLATFORM=offscreen
"$bench" "$@"
