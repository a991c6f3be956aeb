#!/usr/bin/env bash
# Runs the built test programs under Wine: every suite of the x86_64 build in a win64 prefix and,
# where this machine executes 32-bit code, the suites of the i686 build in win64 and win32
# prefixes. Each build and prefix gets a fresh prefix of its own. Prints GoogleTest's summary
# lines, then what ran and what could not, and ends with "N passed, M failed"; exits non-zero
# when anything failed or nothing could run.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=${VELMO_BUILD_DIR:-$top/build}
runs=$(mktemp -d /tmp/velmo-tests.XXXXXX)
# shellcheck source=wine-env.sh
. "$top/scripts/wine-env.sh"
trap 'velmo_cleanup; rm -rf "$runs"' EXIT
trap 'exit 1' INT TERM HUP   # the clean-up above runs on these too

velmo_probe_machine
echo "$VELMO_MACHINE"
velmo_ensure_display || exit 1

# The i686 suites as they always ran: some in both prefixes, the rest in win64.
i686_suites=(runtime:win64 registry:win64,win32 payload:win64 zip:win64 kit:win64
             installer:win64,win32 dll_search:win64 e2e:win64,win32)
x86_64_suites=(runtime:win64 registry:win64 payload:win64 zip:win64 kit:win64
               installer:win64 dll_search:win64 e2e:win64)

# The runs, "BUILD/PREFIX"; the others are reported with the reason they could not run.
planned=(x86_64/win64)
not_run=()
if [ "$VELMO_RUNS_32BIT" = 1 ]; then
  planned+=(i686/win64 i686/win32)
else
  not_run+=("i686 build in win64 and win32 prefixes: not run (${VELMO_MACHINE#machine: })")
fi

pids=()
for run in "${planned[@]}"; do velmo_new_prefix "$runs/$run" "${run#*/}" & pids+=($!); done
wait "${pids[@]}"
for run in "${planned[@]}"; do _velmo_prefixes+=("$runs/$run"); done

declare -A passed failed suites
total_passed=0 total_failed=0 total_skipped=0

# run_suite ARCH PREFIX NAME: one GoogleTest program of one build in one prefix.
run_suite() {
  local arch=$1 prefix=$2 name=$3
  local run=$arch/$prefix exe=$root/$arch/tests/${name}_tests.exe
  local log=$root/$arch/test-logs/${name}_tests-$prefix.log
  mkdir -p "$(dirname "$log")"
  echo "== ${name}_tests ($arch build, $prefix prefix)"
  # The e2e suite's full-disk tests get a small disk of their own for the time of the suite.
  [ "$name" = e2e ] && velmo_small_drive "$runs/$run"
  WINEPREFIX="$runs/$run" timeout 900 "$(velmo_loader "$arch")" "$exe" --gtest_color=no >"$log" 2>&1
  local rc=$?
  [ "$name" = e2e ] && velmo_small_drive_remove
  grep -a -E '^\[  (PASSED|FAILED|SKIPPED) +\]|^\[==========\] .* ran\.' "$log"
  local ok bad skipped
  ok=$(grep -a -oP '^\[  PASSED  \] \K[0-9]+' "$log" | tail -n 1)
  bad=$(grep -a -oP '^\[  FAILED  \] \K[0-9]+(?= tests?, listed below)' "$log" | tail -n 1)
  skipped=$(grep -a -oP '^\[  SKIPPED \] \K[0-9]+(?= tests?, listed below)' "$log" | tail -n 1)
  ok=${ok:-0} bad=${bad:-0} skipped=${skipped:-0}
  if [ $rc -ne 0 ]; then
    echo "   exit code $rc; log: $log"
    grep -a -E '^\[  FAILED  \]|Failure$|error:' "$log" | head -n 40
    [ "$bad" -gt 0 ] || bad=1   # ended before GoogleTest could count: the suite failed
  fi
  if [ "$skipped" -gt 0 ]; then
    echo "   not run: $skipped test(s), each says why in the log"
    grep -a -B1 -E '^\[  SKIPPED \] [A-Za-z]' "$log" | grep -a -v -E '^\[|^--' | head -n 10 | sed 's/^/   /'
  fi
  passed[$run]=$(( ${passed[$run]:-0} + ok ))
  failed[$run]=$(( ${failed[$run]:-0} + bad ))
  suites[$run]=$(( ${suites[$run]:-0} + 1 ))
  total_passed=$((total_passed + ok)) total_failed=$((total_failed + bad))
  total_skipped=$((total_skipped + skipped))
}

# run_build ARCH SUITE:PREFIXES...: every suite of one build in the prefixes planned for it.
run_build() {
  local arch=$1; shift
  local shots=$root/$arch/screenshots entry name prefixes prefix
  rm -rf "$shots"
  for entry in "$@"; do
    name=${entry%%:*} prefixes=${entry#*:}
    for prefix in ${prefixes//,/ }; do
      [[ " ${planned[*]} " == *" $arch/$prefix "* ]] && run_suite "$arch" "$prefix" "$name"
    done
  done
  # The e2e suite keeps its screenshots for review, as PNG.
  local bmp
  for bmp in "$shots"/*.bmp; do
    [ -e "$bmp" ] && /usr/bin/convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
  done
  [ -d "$shots" ] && echo "   screenshots: $shots"
  return 0
}

run_build x86_64 "${x86_64_suites[@]}"
[ "$VELMO_RUNS_32BIT" = 1 ] && run_build i686 "${i686_suites[@]}"

echo "== summary"
echo "$VELMO_MACHINE"
for run in "${planned[@]}"; do
  echo "${run%/*} build in ${run#*/} prefix: ${suites[$run]:-0} suites, ${passed[$run]:-0} passed, ${failed[$run]:-0} failed"
done
for line in "${not_run[@]}"; do echo "$line"; done
[ "$total_skipped" -eq 0 ] || echo "$total_skipped test(s) not run (skipped; see above)"
ran=0
for run in "${planned[@]}"; do ran=$((ran + ${suites[$run]:-0})); done
[ "$ran" -gt 0 ] || echo "no suite could run"
echo "$total_passed passed, $total_failed failed"
[ "$ran" -gt 0 ] && [ "$total_failed" -eq 0 ]
