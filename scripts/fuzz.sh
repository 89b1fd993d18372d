#!/usr/bin/env bash
# Fuzzes one reader: configures and builds the fuzz folder (build-fuzz/, clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) when needed, then runs the target for SECONDS on
# its seeds (tests/fuzz/TARGET/seeds/) and on what was found before. Inputs that crash, trip a
# sanitizer, time out or run out of memory are written to tests/fuzz/TARGET/regressions/, where the
# ordinary test tst_fuzz_TARGET runs them from then on: commit them with the fix. The growing
# working corpus stays in build-fuzz/corpus/TARGET/. Prints libFuzzer's final statistics
# (stat::number_of_executed_units is the number of executions).
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# Environment: VT_FUZZ_JOBS (build jobs, default 4), VT_FUZZ_TIMEOUT (seconds one input may take,
# default 10), VT_FUZZ_VERBOSE=1 (let the target's Qt messages through).
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
src="$here/tests/fuzz/$target"
if [ ! -f "$src/CMakeLists.txt" ]; then
  echo "fuzz.sh: no fuzz target '$target' (tests/fuzz/$target/CMakeLists.txt)" >&2
  exit 2
fi
dir="$here/build-fuzz"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  gen=()
  if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
  CC=clang CXX=clang++ cmake -S "$here" -B "$dir" "${gen[@]}" -DVT_FUZZ=ON >&2
fi
cmake --build "$dir" --target "fuzz_$target" --parallel "${VT_FUZZ_JOBS:-4}" >&2

corpus="$dir/corpus/$target"
mkdir -p "$corpus" "$src/regressions"
extra=()
if [ -f "$src/dict" ]; then extra+=("-dict=$src/dict"); fi
# Qt and the system libraries are not built with the sanitizers: leaks inside them are not ours.
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen
# New coverage goes to the first folder (the working corpus); the seeds and the earlier finds are
# read too. Standard output (the readers' diagnostics) is closed; libFuzzer writes to stderr.
exec "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout="${VT_FUZZ_TIMEOUT:-10}" \
  -artifact_prefix="$src/regressions/" -close_fd_mask=1 -print_final_stats=1 "${extra[@]}" "$@" \
  "$corpus" "$src/seeds" "$src/regressions"
