#!/usr/bin/env bash
# Builds and runs every benchmark under Wine in a fresh prefix: start-up against a plain window
# (to the first complete paint), the start-up profile, the installer's idle CPU and a check of the
# CPU measure; writing the payload blocks and extracting the icon archive against their floors; two
# whole installations measured from outside. Measures the 32-bit build, or the 64-bit one where
# this machine cannot execute 32-bit code. Prints figures, and at the end one line per goal.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wine-env.sh
. "$top/scripts/wine-env.sh"
velmo_pick_build
"$top/scripts/build.sh" --arch "$arch" >/dev/null
echo "bench: measuring the $arch build"
prefix=$(mktemp -d /tmp/velmo-bench.XXXXXX)
trap 'velmo_cleanup; rm -rf "$prefix"' EXIT
velmo_ensure_display
velmo_new_prefix "$prefix/win64" win64
log=$prefix/figures.log
for program in startup_profile startup_bench payload_bench install_bench; do
  echo "== $program"
  WINEPREFIX="$prefix/win64" "$(velmo_loader "$arch")" "$build/bench/$program.exe" | tee -a "$log"
done

installer=$build/installer/VelmoSetup.exe
debug_sections=$("$arch-w64-mingw32-objdump" -h "$installer" | grep -c ' \.debug_' || true)
echo "== the installer file: $(stat -c %s "$installer") bytes, $debug_sections debug sections"

figure() { sed -n "s/^figure: $1 = //p" "$log" | tail -n 1; }
plain_peak=$(figure 'plain peak working set MB')
peak=$(figure 'peak working set MB')
echo "== goals"
echo "start-up ratio: $(figure 'start-up ratio') (goal 1.3)"
echo "longest stall ms: $(figure 'longest stall ms') (goal 25)"
echo "peak working set over plain MB: $(awk -v a="$peak" -v b="$plain_peak" 'BEGIN { printf "%.1f", a - b }') (goal 12)"
echo "install cpu percent: $(figure 'install cpu percent') (goal 2)"
echo "extraction ratio: $(figure 'extraction ratio') (goal 1.5)"
echo "write ratio: $(figure 'write ratio') (goal 1.2)"
echo "debug sections: $debug_sections (goal 0)"
