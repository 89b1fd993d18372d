#!/usr/bin/env bash
# Installs what is missing, builds Vantorel, starts the test database servers and runs every test.
#   scripts/test.sh [--asan] [ctest options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# A warning in the project's own code fails the build (VT_WERROR), so CI sees every new one.
build_opts=(-DVT_WERROR=ON)
ctest_opts=()
asan=0
for a in "$@"; do
  case "$a" in
    --asan) build_opts+=(--asan); asan=1 ;;
    *) ctest_opts+=("$a") ;;
  esac
done

"$here/scripts/install-deps.sh"
dir=$("$here/scripts/build.sh" "${build_opts[@]}" | tail -n 1)
if [ "$asan" = 1 ]; then
  # Qt and the ODBC drivers are not built with the sanitizers: leaks inside them are not ours.
  export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
fi
"$here/scripts/with-test-servers.sh" \
  ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" "${ctest_opts[@]}"
