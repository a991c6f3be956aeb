#!/usr/bin/env bash
# Installs what is missing, builds, and starts the installer under Wine in a prefix of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
exe="${VELMO_BUILD_DIR:-$top/build}/installer/VelmoSetup.exe"
if [ ! -f "$exe" ]; then
  echo "run: built; the installer program does not exist yet"
  exit 0
fi
# shellcheck source=wine-env.sh
. "$top/scripts/wine-env.sh"
prefix=${VELMO_RUN_PREFIX:-/tmp/velmo-run-prefix}
trap velmo_cleanup EXIT
velmo_ensure_display
[ -d "$prefix" ] || velmo_new_prefix "$prefix" win64
_velmo_prefixes=("$prefix")
echo "run: starting $exe on display $DISPLAY (prefix $prefix)"
WINEPREFIX="$prefix" wine "$exe"
