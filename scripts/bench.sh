#!/usr/bin/env bash
# Builds and runs every benchmark under Wine in a fresh prefix: start-up against a plain window and
# idle CPU; writing the payload blocks and extracting the icon archive against their floors; one
# whole installation measured from outside. Prints figures only; judges nothing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMO_BUILD_DIR:-$top/build}
"$top/scripts/build.sh" >/dev/null
# shellcheck source=wine-env.sh
. "$top/scripts/wine-env.sh"
prefix=$(mktemp -d /tmp/velmo-bench.XXXXXX)
trap 'velmo_cleanup; rm -rf "$prefix"' EXIT
velmo_ensure_display
velmo_new_prefix "$prefix/win64" win64
for program in startup_bench payload_bench install_bench; do
  echo "== $program"
  WINEPREFIX="$prefix/win64" wine "$build/bench/$program.exe"
done
