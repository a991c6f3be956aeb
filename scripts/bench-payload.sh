#!/usr/bin/env bash
# Builds and runs the payload benchmark under Wine in a fresh prefix: writing the five blocks and
# extracting the icon archive, each against a floor measured in the same run. Prints figures only.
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
WINEPREFIX="$prefix/win64" wine "$build/bench/payload_bench.exe"
