#!/usr/bin/env bash
# Runs the built test programs under Wine: every suite of the x86_64 build in a win64 prefix and
# the suites of the i686 build, the program we ship: where this machine executes 32-bit code, in
# win64 and win32 prefixes; where it refuses it, under qemu-user emulation in a win64 prefix
# (scripts/emulated.sh), several suites side by side, each with a display of its own. Each suite
# gets a fresh prefix of its own. Prints GoogleTest's summary lines, then what ran and what could
# not, and ends with "N passed, M failed"; exits non-zero when anything failed or nothing could run.
#   VELMO_EMULATION_LANES   emulated suites run side by side (default 2)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=${VELMO_BUILD_DIR:-$top/build}
# The run's folder. Its name in the environment of every process of the run, also of the shells
# this one forks, marks them all for the clean-up: the script starts again with it set.
if [ -z "${VELMO_RUN:-}" ]; then
  VELMO_RUN=$(mktemp -d /tmp/velmo-tests.XXXXXX) exec "$0" "$@"
fi
runs=$VELMO_RUN
# shellcheck source=wine-env.sh
. "$top/scripts/wine-env.sh"
export VELMO_DRIVE_ROOT=$runs   # the small disks of the e2e suites
binfmt_before=$(ls -A /proc/sys/fs/binfmt_misc 2>&1)
# The processes of this run but this shell, found by their environment.
run_processes() {
  grep -l -z -x -F "VELMO_RUN=$runs" /proc/[0-9]*/environ 2>/dev/null |
    awk -F/ -v self=$$ '$3 != self { print $3 }'
}
# Everything the run started: emulated lanes and their namespaces (an unshare ends its namespace
# when it is killed), Wine programs, displays; then every small disk of the runs, also those a
# lane mounted.
end_everything() {
  local left
  left=$(run_processes)
  if [ -n "$left" ]; then
    kill $left 2>/dev/null; sleep 2
    left=$(run_processes); [ -z "$left" ] || kill -KILL $left 2>/dev/null
  fi
  velmo_cleanup
  awk -v runs="$runs/" 'index($2, runs) == 1 { print $2 }' /proc/self/mounts |
    while read -r dir; do umount "$dir" 2>/dev/null || umount -l "$dir" 2>/dev/null; done
  rm -rf "$runs" 2>/dev/null || { sleep 2; rm -rf "$runs"; }
}
trap end_everything EXIT
trap 'exit 1' INT TERM HUP   # the clean-up above runs on these too

velmo_probe_machine
echo "$VELMO_MACHINE"
velmo_ensure_display || exit 1

suite_names=(runtime registry payload zip kit installer dll_search e2e)
# Prefixes of each i686 suite where 32-bit code runs natively.
declare -A i686_native=([runtime]=win64 [registry]=win64,win32 [payload]=win64 [zip]=win64
                        [kit]=win64 [installer]=win64,win32 [dll_search]=win64 [e2e]=win64,win32)
# Under emulation: what depends on the build first, the longest first among them.
emulated_order=(e2e installer registry dll_search payload runtime kit zip)

# The runs, "BUILD/PREFIX"; the others are reported with the reason they could not run.
planned=(x86_64/win64)
emulated_run=""
not_run=()
if [ "$VELMO_RUNS_32BIT" = 1 ]; then
  planned+=(i686/win64 i686/win32)
else
  velmo_probe_emulation "$runs"
  echo "$VELMO_EMULATION"
  if [ "$VELMO_EMULATES_32BIT" = 1 ]; then
    emulated_run=i686/win64
    planned+=("$emulated_run")
    not_run+=("i686 build in win32 prefix: not run (under emulation a win32 prefix takes about 7.5 minutes to make, and running the suites again in it would double the emulated part of the run; CI's time holds the win64 prefix only)")
  else
    not_run+=("i686 build in win64 and win32 prefixes: not run (${VELMO_MACHINE#machine: }; ${VELMO_EMULATION#emulation: })")
  fi
fi

# The prefixes: the emulated one is made inside the emulation's namespaces, and copied for each
# suite; it is made while the x86_64 suites run.
pids=()
for run in "${planned[@]}"; do
  [ "$run" = "$emulated_run" ] && continue
  velmo_new_prefix "$runs/$run" "${run#*/}" & pids+=($!)
done
if [ -n "$emulated_run" ]; then
  (velmo_new_prefix "$runs/$emulated_run" win64 emulated; touch "$runs/emulated-prefix.done") &
fi
wait "${pids[@]}"
for run in "${planned[@]}"; do _velmo_prefixes+=("$runs/$run"); done

# run_suite ARCH PREFIX NAME [PREFIX_DIR]: one GoogleTest program of one build in one prefix;
# writes what it found to $runs/report/ARCH-PREFIX-NAME (lines to print) and .counts.
run_suite() {
  local arch=$1 prefix=$2 name=$3 dir=${4:-$runs/$1/$2}
  local exe=$root/$arch/tests/${name}_tests.exe
  local log=$root/$arch/test-logs/${name}_tests-$prefix.log
  local report=$runs/report/$arch-$prefix-$name how=native limit=900 started=$SECONDS
  [ "$arch/$prefix" = "$emulated_run" ] && how=emulated limit=3000
  mkdir -p "$(dirname "$log")" "$runs/report"
  # The program, in the background and waited for, so that a signal to this shell is handled at
  # once: run_program LOG [ARGS...]
  run_program() {
    local out=$1; shift
    if [ "$how" = emulated ]; then
      WINEPREFIX="$dir" timeout -k 30 "$limit" "${velmo_emulation[@]}" "$VELMO_PRELOAD" \
        "$VELMO_WINE32" "$exe" --gtest_color=no "$@" >"$out" 2>&1 &
    else
      WINEPREFIX="$dir" timeout -k 30 "$limit" "$(velmo_loader "$arch")" "$exe" --gtest_color=no "$@" >"$out" 2>&1 &
    fi
    wait $!
  }
  count() { grep -a -oP "$1" "$2" | tail -n 1; }
  # What failed and where, with the first lines of each message (the logs end lines with CR LF).
  failures() {
    tr -d '\r' <"$1" | awk '
      /^\[  FAILED  \]/ { print; more = 0; next }
      /: Failure$|error:/ { print; more = 6; next }
      more > 0 && !/^\[/ { print "      " $0; --more; next }
      { more = 0 }' | head -n 80
  }
  # The e2e suite's full-disk tests get a small disk of their own for the time of the suite.
  [ "$name" = e2e ] && velmo_small_drive "$dir"
  rm -f "$log.again"
  run_program "$log"
  local rc=$? ok bad skipped again=""
  ok=$(count '^\[  PASSED  \] \K[0-9]+' "$log")
  bad=$(count '^\[  FAILED  \] \K[0-9]+(?= tests?, listed below)' "$log")
  skipped=$(count '^\[  SKIPPED \] \K[0-9]+(?= tests?, listed below)' "$log")
  ok=${ok:-0} bad=${bad:-0} skipped=${skipped:-0}
  # Under emulation the end-to-end tests drive a program that is many times slower than its
  # natural speed; a test that failed there runs once more, alone, and the report names it.
  if [ "$how" = emulated ] && [ "$rc" -eq 1 ] && [ "$bad" -gt 0 ]; then
    local failed_tests
    failed_tests=$(grep -a -oP '^\[  FAILED  \] \K[A-Za-z0-9_]+\.[A-Za-z0-9_]+(?= \()' "$log" | sort -u | paste -sd:)
    if [ -n "$failed_tests" ]; then
      run_program "$log.again" --gtest_filter="$failed_tests"
      local rc_again=$? ok_again
      ok_again=$(count '^\[  PASSED  \] \K[0-9]+' "$log.again")
      if [ "$rc_again" -eq 0 ] && [ "${ok_again:-0}" -eq "$bad" ]; then
        again="   failed, then passed when run again alone: ${failed_tests//:/, } (log: $log.again)"
        ok=$((ok + bad)) bad=0 rc=0
      else
        again="   failed again when run alone: ${failed_tests//:/, } (log: $log.again)"
      fi
    fi
  fi
  [ "$name" = e2e ] && velmo_small_drive_remove
  {
    echo "== ${name}_tests ($arch build, $prefix prefix$([ "$how" = emulated ] && echo ", emulated"), $((SECONDS - started)) s)"
    grep -a -E '^\[  (PASSED|FAILED|SKIPPED) +\]|^\[==========\] .* ran\.' "$log"
    [ "$how" = native ] || grep -a -m 1 -oP '^a process starts and ends in [0-9]+ ms' "$log" | sed 's/^/   /'
    if [ -n "$again" ]; then echo "$again"; [ "$rc" -ne 0 ] || failures "$log"; fi
  } >"$report"
  if [ $rc -ne 0 ]; then
    {
      echo "   exit code $rc$([ $rc -eq 124 ] && echo " (ended after $limit s)"); log: $log"
      failures "$log"
      if [ -f "$log.again" ]; then echo "   run again alone:"; failures "$log.again"; fi
    } >>"$report"
    [ "$bad" -gt 0 ] || bad=1   # ended before GoogleTest could count: the suite failed
  fi
  if [ "$skipped" -gt 0 ]; then
    {
      echo "   not run: $skipped test(s), each says why in the log"
      grep -a -B1 -E '^\[  SKIPPED \] [A-Za-z]' "$log" | grep -a -v -E '^\[|^--' | head -n 10 | sed 's/^/   /'
    } >>"$report"
  fi
  echo "$ok $bad $skipped" >"$report.counts"
}

# The screenshots of one build, kept for review as PNG.
keep_screenshots() {
  local shots=$root/$1/screenshots bmp
  for bmp in "$shots"/*.bmp; do
    [ -e "$bmp" ] && /usr/bin/convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
  done
  [ -d "$shots" ] && echo "   screenshots: $shots"
  return 0
}

# One emulated lane: a display of its own, and the next suite nobody has claimed, each in its own
# copy of the emulated prefix, until none is left.
emulated_lane() {
  _velmo_prefixes=() _velmo_drives=() _velmo_xvfb_pid=""   # this lane's own
  unset DISPLAY
  velmo_ensure_display || return 1
  local name
  for name in "${emulated_order[@]}"; do
    mkdir "$runs/claim-$name" 2>/dev/null || continue
    cp -a "$runs/$emulated_run" "$runs/$emulated_run-$name"
    run_suite i686 win64 "$name" "$runs/$emulated_run-$name"
    rm -rf "$runs/$emulated_run-$name"
  done
  velmo_cleanup
}

rm -rf "$root/x86_64/screenshots" "$root/i686/screenshots"
order=()
for name in "${suite_names[@]}"; do
  run_suite x86_64 win64 "$name"; cat "$runs/report/x86_64-win64-$name"; order+=("x86_64-win64-$name")
done
keep_screenshots x86_64

# The emulated suites once the x86_64 ones are done: those measure times and must not share the
# processor with the emulation.
lanes=""
if [ -n "$emulated_run" ]; then
  (
    while [ ! -f "$runs/emulated-prefix.done" ]; do sleep 2; done
    [ -f "$runs/$emulated_run/system.reg" ] || exit 1
    for ((i = 0; i < ${VELMO_EMULATION_LANES:-2}; ++i)); do emulated_lane & done
    wait
  ) & lanes=$!
fi
if [ "$VELMO_RUNS_32BIT" = 1 ]; then
  for name in "${suite_names[@]}"; do
    for prefix in ${i686_native[$name]//,/ }; do
      run_suite i686 "$prefix" "$name"; cat "$runs/report/i686-$prefix-$name"; order+=("i686-$prefix-$name")
    done
  done
  keep_screenshots i686
elif [ -n "$emulated_run" ]; then
  echo "== waiting for the emulated i686 suites"
  wait "$lanes"
  [ -f "$runs/$emulated_run/system.reg" ] || echo "   the emulated win64 prefix could not be made"
  for name in "${emulated_order[@]}"; do
    if [ -f "$runs/report/i686-win64-$name" ]; then
      cat "$runs/report/i686-win64-$name"; order+=("i686-win64-$name")
    else
      not_run+=("i686 build in win64 prefix (emulated): ${name}_tests not run (its emulated run did not start)")
    fi
  done
  keep_screenshots i686
fi

echo "== summary"
echo "$VELMO_MACHINE"
[ -z "$emulated_run" ] || echo "$VELMO_EMULATION"
total_passed=0 total_failed=0 total_skipped=0 ran=0
for run in "${planned[@]}"; do
  arch=${run%/*} prefix=${run#*/} count=0 ok_sum=0 bad_sum=0
  for entry in "${order[@]}"; do
    [[ $entry == "$arch-$prefix-"* ]] || continue
    read -r ok bad skipped <"$runs/report/$entry.counts"
    count=$((count + 1)) ok_sum=$((ok_sum + ok)) bad_sum=$((bad_sum + bad))
    total_skipped=$((total_skipped + skipped))
  done
  total_passed=$((total_passed + ok_sum)) total_failed=$((total_failed + bad_sum)) ran=$((ran + count))
  echo "$arch build in $prefix prefix$([ "$run" = "$emulated_run" ] && echo " (emulated)"): $count suites, $ok_sum passed, $bad_sum failed"
done
for line in "${not_run[@]}"; do echo "$line"; done
[ "$total_skipped" -eq 0 ] || echo "$total_skipped test(s) not run (skipped; see above)"
grep -h -a -oP 'failed, then passed when run again alone: \K.*(?= \(log)' "$runs"/report/* 2>/dev/null |
  sed 's/^/emulated, passed only when run again alone: /'
binfmt_after=$(ls -A /proc/sys/fs/binfmt_misc 2>&1)
if [ "$binfmt_after" = "$binfmt_before" ]; then
  echo "host binfmt_misc: as before the run (${binfmt_after:-empty})"
else
  echo "host binfmt_misc: changed during the run (before: ${binfmt_before:-empty}; after: ${binfmt_after:-empty})"
  total_failed=$((total_failed + 1))
fi
[ "$ran" -gt 0 ] || echo "no suite could run"
echo "$total_passed passed, $total_failed failed"
[ "$ran" -gt 0 ] && [ "$total_failed" -eq 0 ]
