#!/usr/bin/env bash
# The HTML export and Validate of a large PostgreSQL model through the main window: makes the
# synthetic schema on the private PostgreSQL test server, reverse engineers and saves it, then
# opens it in the window and times both commands (bench_pmwindow). Starts the test servers itself.
#
#   bench/pmexport/run-window.sh [BUILD_DIR [--model FILE] [--keep FOLDER] [N]]
#                                (default build and 2,000 tables; the program is
#                                 BUILD_DIR/bench/bench_pmwindow, built when missing)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)

source "$here/bench/bench-setup.sh"
vt_bench_setup bench_pmwindow "$0" "$@"
shift || true
export QT_QPA_PLATFORM=offscreen
"$bench" "$@"
