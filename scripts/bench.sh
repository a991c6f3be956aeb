#!/usr/bin/env bash
# Builds and runs every benchmark under Wine in a fresh prefix: start-up against a plain window and
# idle CPU; writing the payload blocks and extracting the icon archive against their floors; one
# whole installation measured from outside. Measures the 32-bit build, or the 64-bit one where
# this machine cannot execute 32-bit code. Prints figures only; judges nothing.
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
for program in startup_bench payload_bench install_bench; do
  echo "== $program"
  WINEPREFIX="$prefix/win64" "$(velmo_loader "$arch")" "$build/bench/$program.exe"
done
