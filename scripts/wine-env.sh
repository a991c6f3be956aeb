# Sourced by the scripts that run Windows programs: a display, fresh Wine prefixes, and clean-up.
# Never touches ~/.wine: every prefix lives below $VELMO_RUN_DIR.

export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8   # ANSI code page 936
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}   # no Mono/Gecko prompts

_velmo_xvfb_pid=""
_velmo_prefixes=()

# Starts Xvfb when no display is set.
velmo_ensure_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  local fifo; fifo=$(mktemp -u) && mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  _velmo_xvfb_pid=$!
  local number; read -r -t 20 number <"$fifo" || true
  rm -f "$fifo"
  [ -n "$number" ] || { echo "wine-env: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$number"
}

# velmo_new_prefix DIR ARCH: creates a fresh prefix (ARCH is win64 or win32).
velmo_new_prefix() {
  local dir=$1 arch=$2
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  WINEPREFIX="$dir" WINEARCH="$arch" wineboot -i >/dev/null 2>&1
  # Xvfb runs no window manager: unmanaged windows spare the wait for one at every close.
  WINEPREFIX="$dir" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  WINEPREFIX="$dir" wineserver -w
  _velmo_prefixes+=("$dir")
}

velmo_cleanup() {
  local dir
  for dir in "${_velmo_prefixes[@]}"; do WINEPREFIX="$dir" wineserver -k >/dev/null 2>&1 || true; done
  if [ -n "$_velmo_xvfb_pid" ]; then kill "$_velmo_xvfb_pid" 2>/dev/null || true; wait "$_velmo_xvfb_pid" 2>/dev/null || true; fi
}
