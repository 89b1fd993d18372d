#!/usr/bin/env bash
# Reverse engineers a PostgreSQL schema of 2,000 tables through the main window (and through the
# library beside it), then deletes tables of the model through the window and undoes and redoes
# each delete, timing every step. Starts the private test servers itself.
#
#   bench/window/run.sh [BUILD_DIR [--tables N] [--no-library] [DELETE SIZES...]]
#                        (default build; the program is BUILD_DIR/bench/bench_window, built when missing)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)

source "$here/bench/bench-setup.sh"
vt_bench_setup bench_window "$0" "$@"
shift || true
export QT_QPA_PLATFORM=offscreen
"$bench" "$@"
