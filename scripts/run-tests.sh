#!/usr/bin/env bash
# Runs the built test programs under Wine, each suite in fresh win64 and/or win32 prefixes.
# Prints GoogleTest's summary lines; exits non-zero when anything failed.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMO_BUILD_DIR:-$top/build}
runs=$(mktemp -d /tmp/velmo-tests.XXXXXX)
logs="$build/test-logs"
mkdir -p "$logs"
# shellcheck source=wine-env.sh
. "$top/scripts/wine-env.sh"
trap 'velmo_cleanup; rm -rf "$runs"' EXIT

velmo_ensure_display || exit 1
pids=()
for arch in win64 win32; do velmo_new_prefix "$runs/$arch" "$arch" & pids+=($!); done
wait "${pids[@]}"
_velmo_prefixes=("$runs/win64" "$runs/win32")

failed=0
# run_suite EXE ARCH...: one GoogleTest program in each named prefix.
run_suite() {
  local exe=$1; shift
  local arch log
  for arch in "$@"; do
    log="$logs/$(basename "$exe" .exe)-$arch.log"
    echo "== $(basename "$exe") ($arch)"
    WINEPREFIX="$runs/$arch" timeout 600 wine "$build/tests/$exe" --gtest_color=no >"$log" 2>&1
    local rc=$?
    grep -E '^\[  (PASSED|FAILED|SKIPPED) +\]|^\[==========\] .* ran\.' "$log"
    if [ $rc -ne 0 ]; then
      failed=1
      echo "   exit code $rc; log: $log"
      grep -E '^\[  FAILED  \]|Failure$|error:' "$log" | head -n 40
    fi
  done
}

run_suite runtime_tests.exe win64
run_suite registry_tests.exe win64 win32
run_suite payload_tests.exe win64
run_suite zip_tests.exe win64
run_suite kit_tests.exe win64
run_suite installer_tests.exe win64 win32
run_suite dll_search_tests.exe win64

# The real installer driven from outside; its screenshots are kept for review as PNG.
shots="$build/screenshots"
rm -rf "$shots" && mkdir -p "$shots"
run_suite e2e_tests.exe win64 win32
for bmp in "$shots"/*.bmp; do
  [ -e "$bmp" ] && /usr/bin/convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
echo "   screenshots: $shots"

if [ $failed -ne 0 ]; then echo "TESTS FAILED"; exit 1; fi
echo "ALL TESTS PASSED"
