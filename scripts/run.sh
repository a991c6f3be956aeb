#!/usr/bin/env bash
# Installs what is missing, builds, and starts the installer under Wine in a prefix of its own:
# the 32-bit installer, or the 64-bit build where this machine cannot execute 32-bit code.
# Without a display it starts a virtual one, serves it over VNC on localhost and saves a
# screenshot once the window is shown.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# shellcheck source=wine-env.sh
. "$top/scripts/wine-env.sh"
velmo_probe_machine
echo "$VELMO_MACHINE"
arch=i686
if [ "$VELMO_RUNS_32BIT" != 1 ]; then
  arch=x86_64
  echo "run: this machine cannot run the 32-bit installer; starting the 64-bit build instead"
fi
"$top/scripts/build.sh" --arch "$arch"
build=${VELMO_BUILD_DIR:-$top/build}/$arch
exe=$build/installer/VelmoSetup.exe

prefix=${VELMO_RUN_PREFIX:-/tmp/velmo-run-prefix}
vnc_pid=""
trap '[ -z "$vnc_pid" ] || kill "$vnc_pid" 2>/dev/null; velmo_cleanup' EXIT
velmo_ensure_display
if [ "$VELMO_STARTED_DISPLAY" = 1 ]; then
  echo "run: no display here; the installer shows on the virtual display $DISPLAY (Xvfb)"
  x11vnc -display "$DISPLAY" -localhost -rfbport 5900 -forever -shared -nopw -quiet \
    >/tmp/velmo-run-vnc.log 2>&1 &
  vnc_pid=$!
  echo "run: to watch and click it, connect a VNC viewer to localhost:5900 (x11vnc, listening on"
  echo "     localhost only); from another machine: ssh -L 5900:localhost:5900 $(hostname), then"
  echo "     a viewer on localhost:5900 there"
fi
[ -d "$prefix" ] || velmo_new_prefix "$prefix" win64
_velmo_prefixes=("$prefix")

echo "run: starting $exe (prefix $prefix)"
WINEPREFIX="$prefix" "$(velmo_loader "$arch")" "$exe" &
installer=$!
if [ "$VELMO_STARTED_DISPLAY" = 1 ]; then
  shot=$build/screenshots/run.png
  mkdir -p "$(dirname "$shot")"
  window=""
  for _ in $(seq 1 120); do
    window=$(xdotool search --onlyvisible --name 'Velmo菜单—安装程序' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$installer" 2>/dev/null || break
    sleep 0.25
  done
  if [ -n "$window" ]; then
    sleep 1   # the first paint
    import -display "$DISPLAY" -window "$window" "$shot" && echo "run: the window as shown: $shot"
  else
    echo "run: the installer's window did not appear"
  fi
fi
wait "$installer"
