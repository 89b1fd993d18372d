#!/usr/bin/env bash
# Configures and builds Vantorel into a build folder (default: build, or build-asan with --asan).
# The build log goes to standard error; the build folder is printed on standard output.
#   scripts/build.sh [--asan] [--bench] [--product] [extra cmake -D options...]
# --bench adds the benchmark programs (build/bench/); --product builds only what the system runs
# (libraries, programs, plug-ins, share/), without the tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build"
opts=()
targets=()
for a in "$@"; do
  case "$a" in
    --asan) dir="$here/build-asan"; opts+=(-DVT_SANITIZE=ON) ;;
    --bench) opts+=(-DVT_BENCH=ON) ;;
    --product) targets=(--target product) ;;
    *) opts+=("$a") ;;
  esac
done
gen=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$dir/Makefile" ]; then gen=(-G Ninja); fi
cmake -S "$here" -B "$dir" "${gen[@]}" "${opts[@]}" >&2
jobs=$(nproc)
cmake --build "$dir" "${targets[@]}" --parallel "$jobs" >&2
echo "$dir"
