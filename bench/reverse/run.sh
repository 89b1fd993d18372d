#!/usr/bin/env bash
# Reverse engineers synthetic PostgreSQL schemas of 100, 400 and 2,000 tables (or the sizes given
# after the build folder) into a model and times each run beside pg_dump -s of the same schema.
# Starts the private test servers itself.
#
#   bench/reverse/run.sh [BUILD_DIR [SIZES...]]   (default build; the program is
#                                                  BUILD_DIR/bench/bench_reverse, built when missing)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)

source "$here/bench/bench-setup.sh"
vt_bench_setup bench_reverse "$0" "$@"
shift || true
export QT_QPA_PLATFORM=offscreen
"$bench" "$@"
