# Sourced by the benchmark scripts that need the test servers and a benchmark program:
#
#   here=<repository root>; source "$here/bench/bench-setup.sh"; vt_bench_setup PROGRAM "$0" "$@"
#
# Runs the calling script again beside the private test servers (scripts/with-test-servers.sh)
# unless they already run, sets `build` to the build folder given as the script's first argument
# (default build) and `bench` to the program (BUILD_DIR/bench/PROGRAM), configuring the folder with
# -DVT_BENCH=ON and building PROGRAM there when it is missing.
vt_bench_setup() {
  local program=$1 script=$2
  shift 2
  if [ -z "${VT_TEST_SERVERS:-}" ]; then
    exec "$here/scripts/with-test-servers.sh" "$script" "$@"
  fi
  build=${1:-$here/build}
  bench="$build/bench/$program"
  if [ ! -x "$bench" ]; then
    local gen=()
    if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/Makefile" ]; then gen=(-G Ninja); fi
    cmake -S "$here" -B "$build" "${gen[@]}" -DVT_BENCH=ON >/dev/null
    cmake --build "$build" --target "$program" -j4 >/dev/null
  fi
}
