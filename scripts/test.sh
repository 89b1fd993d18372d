#!/usr/bin/env bash
# Installs what is missing, builds Vantorel, starts the test database servers and runs every test.
#   scripts/test.sh [--asan] [ctest options...]
#   scripts/test.sh --memcheck [ctest selection options...]
# --memcheck builds the plain build and runs the window tests (labels app and window, or the tests
# the options select) under valgrind's memcheck (scripts/memcheck-tests.sh): any invalid read, write or free
# fails them. It takes some ten minutes and is not part of CI.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# A warning in the project's own code fails the build (VT_WERROR), so CI sees every new one.
build_opts=(-DVT_WERROR=ON)
ctest_opts=()
asan=0
memcheck=0
for a in "$@"; do
  case "$a" in
    --asan) build_opts+=(--asan); asan=1 ;;
    --memcheck) memcheck=1 ;;
    *) ctest_opts+=("$a") ;;
  esac
done
if [ "$asan" = 1 ] && [ "$memcheck" = 1 ]; then
  echo "test.sh: --asan and --memcheck do not go together" >&2
  exit 2
fi

"$here/scripts/install-deps.sh"
dir=$("$here/scripts/build.sh" "${build_opts[@]}" | tail -n 1)
if [ "$asan" = 1 ]; then
  # Qt and the ODBC drivers are not built with the sanitizers: leaks inside them are not ours.
  export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
fi
if [ "$memcheck" = 1 ]; then
  exec "$here/scripts/with-test-servers.sh" "$here/scripts/memcheck-tests.sh" "$dir" "${ctest_opts[@]}"
fi
"$here/scripts/with-test-servers.sh" \
  ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" "${ctest_opts[@]}"
