#!/usr/bin/env bash
# Runs tests of a build under valgrind's memcheck, each with the environment CTest gives it:
#
#   scripts/memcheck-tests.sh BUILD_DIR [ctest selection options...]
#
# Without selection options the window tests run (label "app": the tests of tests/app; label
# "window": the window tests of other folders, such as a row menu's in tests/workbench). A test
# fails when it fails by itself or when memcheck reports any error that tests/memcheck.supp does
# not name (invalid reads, writes and frees count in every library, ours and Qt's alike); leaks
# are not looked at. The tests that need the database servers (label "db") run one after the
# other, beside the others; VT_MEMCHECK_JOBS (default 3) tests run at a time. Logs land in
# BUILD_DIR/memcheck/<test>.log (memcheck) and <test>.out (the test's own output).
# scripts/test.sh --memcheck builds the plain build and runs this beside the test servers.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [ctest selection options...]" >&2
  exit 2
fi
dir=$(cd "$1" && pwd)
shift
select=("$@")
if [ ${#select[@]} -eq 0 ]; then select=(-L '^(app|window)$'); fi
for tool in valgrind jq; do
  command -v "$tool" >/dev/null || { echo "memcheck: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done

supp="$here/tests/memcheck.supp"
logs="$dir/memcheck"
rm -rf "$logs"
mkdir -p "$logs"
jobs=${VT_MEMCHECK_JOBS:-3}
# A test under memcheck runs some twenty times slower than without.
limit=${VT_MEMCHECK_TIMEOUT:-5400}

ctest --test-dir "$dir" --show-only=json-v1 "${select[@]}" >"$logs/tests.json"
count=$(jq '.tests | length' "$logs/tests.json")
if [ "$count" -eq 0 ]; then
  echo "memcheck: no test selected" >&2
  exit 2
fi

# One test: its command under valgrind, in its folder, with its environment.
run_one() {
  local index=$1 name
  name=$(jq -r ".tests[$index].name" "$logs/tests.json")
  local -a cmd envs
  mapfile -t cmd < <(jq -r ".tests[$index].command[]" "$logs/tests.json")
  mapfile -t envs < <(jq -r ".tests[$index].properties // [] | .[] | select(.name == \"ENVIRONMENT\") | .value[]" \
    "$logs/tests.json")
  local wd
  wd=$(jq -r ".tests[$index].properties // [] | .[] | select(.name == \"WORKING_DIRECTORY\") | .value" \
    "$logs/tests.json")
  local rc=0
  (
    cd "${wd:-$dir}"
    # Qt's regular expressions compile to machine code, which memcheck follows poorly. A test
    # function's own bound (five minutes) is meant for the plain run: here the test's bound holds,
    # and the harness stretches its own bounds (a silent server's) as memcheck slows the test.
    exec env "${envs[@]}" QT_ENABLE_REGEXP_JIT=0 QTEST_FUNCTION_TIMEOUT=$((limit * 1000)) \
      VT_TEST_TIME_SCALE=20 timeout --kill-after=30 "$limit" \
      valgrind --tool=memcheck --error-exitcode=97 --leak-check=no --errors-for-leak-kinds=none \
      --show-mismatched-frees=yes --num-callers=40 --suppressions="$supp" --gen-suppressions=all \
      --log-file="$logs/$name.log" "${cmd[@]}"
  ) >"$logs/$name.out" 2>&1 || rc=$?
  echo "$rc" >"$logs/$name.rc"
  case "$rc" in
    0) echo "memcheck: $name passed" ;;
    97) echo "memcheck: $name FAILED: memcheck found errors (see $logs/$name.log)" ;;
    124 | 137) echo "memcheck: $name FAILED: timed out after ${limit}s" ;;
    *) echo "memcheck: $name FAILED: the test failed ($rc; see $logs/$name.out)" ;;
  esac
}

db=()
others=()
for ((i = 0; i < count; i++)); do
  if jq -e ".tests[$i].properties // [] | .[] | select(.name == \"LABELS\") | .value | index(\"db\")" \
    "$logs/tests.json" >/dev/null; then
    db+=("$i")
  else
    others+=("$i")
  fi
done

echo "memcheck: $count tests (${#db[@]} on the test servers, one at a time); logs in $logs"
if [ ${#db[@]} -gt 0 ]; then
  (for i in "${db[@]}"; do run_one "$i"; done) &
fi
for i in "${others[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$i" &
done
wait

failed=0
for ((i = 0; i < count; i++)); do
  name=$(jq -r ".tests[$i].name" "$logs/tests.json")
  if [ "$(cat "$logs/$name.rc" 2>/dev/null || echo 1)" != 0 ]; then failed=$((failed + 1)); fi
done
echo "memcheck: $((count - failed)) of $count tests passed"
[ "$failed" -eq 0 ]
