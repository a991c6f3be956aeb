#!/usr/bin/env bash
# Builds and runs every benchmark under Wine in a fresh prefix: start-up against a plain window
# (to the first complete paint), the start-up profile, the installer's idle CPU and a check of the
# CPU measure; writing the payload blocks and extracting the icon archive against floors that give
# the same guarantee (and, beside them, unflushed ones); whole installations measured from outside,
# probed alike with a plain window. Measures the 32-bit build, or the 64-bit one where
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
difference() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a - b }'; }
echo "== goals ($arch build; each figure a median of its rounds)"
echo "start-up ratio: $(figure 'start-up ratio') (goal 1.4)"
echo "peak working set over plain MB: $(difference "$(figure 'peak working set MB')" "$(figure 'plain peak working set MB')") (goal 10)"
echo "longest stall over plain ms: $(difference "$(figure 'longest stall ms')" "$(figure 'plain longest stall ms')") (goal 10)"
echo "install cpu percent: $(figure 'install cpu percent') (goal 2)"
echo "extraction ratio: $(figure 'extraction ratio') (goal 1.3)"
echo "write ratio: $(figure 'write ratio') (goal 1.2)"
echo "debug sections: $debug_sections (goal 0)"
