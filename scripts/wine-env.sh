# Sourced by the scripts that run Windows programs: what this machine can run, a display, fresh
# Wine prefixes, and clean-up. Never touches ~/.wine: every prefix lives below /tmp.

export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8   # ANSI code page 936
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}   # no Mono/Gecko prompts, no menu entries in $HOME

# The loaders: /usr/bin/wine tries the 32-bit one first, which some kernels refuse to execute.
VELMO_WINE32=/usr/lib/wine/wine
VELMO_WINE64=/usr/lib/wine/wine64

_velmo_xvfb_pid=""
_velmo_prefixes=()
_velmo_drives=()   # "PREFIX MOUNTPOINT" of each small disk still mounted

# Finds out once whether this machine executes 32-bit x86 code, by starting the 32-bit Wine
# loader; sets VELMO_RUNS_32BIT to 1 or 0 and VELMO_MACHINE to one line that says so.
# VELMO_FORCE_NO_32BIT=1 takes the road of a machine that refuses it, on any machine.
velmo_probe_machine() {
  if [ -z "${VELMO_RUNS_32BIT:-}" ]; then
    local answer
    if [ "${VELMO_FORCE_NO_32BIT:-0}" = 1 ]; then
      VELMO_RUNS_32BIT=0
      VELMO_MACHINE="machine: treated as refusing 32-bit x86 code (VELMO_FORCE_NO_32BIT=1)"
    elif answer=$(LC_ALL=C bash -c '"$0" --version' "$VELMO_WINE32" 2>&1); then
      VELMO_RUNS_32BIT=1
      VELMO_MACHINE="machine: runs 32-bit x86 code ($answer from the 32-bit loader)"
    else
      VELMO_RUNS_32BIT=0
      VELMO_MACHINE="machine: refuses 32-bit x86 code (the 32-bit Wine loader: ${answer##*: })"
    fi
    export VELMO_RUNS_32BIT VELMO_MACHINE
  fi
}

# Where this machine refuses 32-bit code: finds out once whether it can run it by qemu-user
# emulation inside user namespaces of its own (scripts/emulated.sh). Sets VELMO_EMULATES_32BIT to
# 1 or 0 and VELMO_EMULATION to one line that says so or why not; builds the thread-segment
# library the emulated processes load (tests/support/emulation) into DIR.
#   velmo_probe_emulation DIR
velmo_probe_emulation() {
  local dir=$1 answer
  VELMO_EMULATES_32BIT=0
  # The library by the loader's own $LIB: the 32-bit one for emulated processes, an empty 64-bit
  # one for native processes, which inherit the same LD_PRELOAD.
  VELMO_PRELOAD=$dir/'$LIB'/separate_thread_segments.so
  if [ ! -x /usr/bin/qemu-i386-static ]; then
    VELMO_EMULATION="emulation: not available (qemu-user-static is not installed)"
  elif ! answer=$(mkdir -p "$dir/lib/i386-linux-gnu" "$dir/lib/x86_64-linux-gnu" &&
                  gcc -m32 -shared -fPIC -O2 -o "$dir/lib/i386-linux-gnu/separate_thread_segments.so" \
                    "$top/tests/support/emulation/separate_thread_segments.c" -ldl 2>&1 &&
                  gcc -shared -fPIC -o "$dir/lib/x86_64-linux-gnu/separate_thread_segments.so" \
                    -x c /dev/null 2>&1); then
    VELMO_EMULATION="emulation: not available (the thread-segment library did not build: ${answer%%$'\n'*})"
  elif answer=$(LC_ALL=C velmo_emulated "$VELMO_WINE32" --version 2>&1); then
    VELMO_EMULATES_32BIT=1
    VELMO_EMULATION="emulation: runs 32-bit x86 code by $(/usr/bin/qemu-i386-static --version | head -n 1) in user namespaces of its own ($answer from the 32-bit loader)"
  else
    VELMO_EMULATION="emulation: not available (${answer##*$'\n'})"
  fi
  export VELMO_EMULATES_32BIT VELMO_EMULATION VELMO_PRELOAD
}

# velmo_emulated COMMAND [ARGS...]: the command with 32-bit programs emulated, in new user, mount
# and PID namespaces that end with it (every process in them is killed when it ends). The words
# before the command are velmo_emulation, for callers that put a timeout in front.
velmo_emulation=(unshare --user --map-root-user --mount --pid --fork --kill-child --mount-proc
                 "$top/scripts/emulated.sh")
velmo_emulated() { "${velmo_emulation[@]}" "$VELMO_PRELOAD" "$@"; }

# Says which kind of machine this is and picks the build that runs here: sets arch to i686 where
# 32-bit code runs, else x86_64, and build to that build's folder below the caller's $top.
velmo_pick_build() {
  velmo_probe_machine
  echo "$VELMO_MACHINE"
  arch=i686
  [ "$VELMO_RUNS_32BIT" = 1 ] || arch=x86_64
  build=${VELMO_BUILD_DIR:-$top/build}/$arch
}

# velmo_loader ARCH: the Wine loader for programs of the i686 or the x86_64 build.
velmo_loader() {
  if [ "$1" = x86_64 ]; then echo "$VELMO_WINE64"; else echo "$VELMO_WINE32"; fi
}

# Starts Xvfb when no display is set; VELMO_STARTED_DISPLAY is 1 when it did.
velmo_ensure_display() {
  VELMO_STARTED_DISPLAY=0
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  local fifo; fifo=$(mktemp -u) && mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  _velmo_xvfb_pid=$!
  local number; read -r -t 20 number <"$fifo" || true
  rm -f "$fifo"
  [ -n "$number" ] || { echo "wine-env: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$number"
  VELMO_STARTED_DISPLAY=1
}

# velmo_new_prefix DIR ARCH [emulated]: creates a fresh prefix (ARCH is win64 or win32); with
# "emulated", inside the emulation's namespaces, so that its 32-bit half is set up as well.
velmo_new_prefix() {
  local dir=$1 arch=$2 how=${3:-native} loader=$VELMO_WINE64
  [ "$arch" = win32 ] && loader=$VELMO_WINE32
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  local boot=(bash -c '
    "$0" wineboot -i >/dev/null 2>&1
    # Xvfb runs no window manager: unmanaged windows spare the wait for one at every close.
    "$0" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
    /usr/lib/wine/wineserver64 -w' "$loader")
  if [ "$how" = emulated ]; then
    WINEPREFIX="$dir" WINEARCH="$arch" velmo_emulated "${boot[@]}"
  else
    WINEPREFIX="$dir" WINEARCH="$arch" "${boot[@]}"
  fi
  # Wine links the user's desktop and document folders to $HOME: folders of the prefix's own
  # instead, so that no run writes to the home folder or sees another run's shortcut.
  local link
  for link in "$dir"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm -f "$link" && mkdir "$link"; fi
  done
  _velmo_prefixes+=("$dir")
}

# velmo_small_drive PREFIX: a tmpfs of its own, linked into the prefix as drive Q:, for the tests
# of a full disk. Exports VELMO_SMALL_DRIVE=Q: or, when mounting is refused,
# VELMO_SMALL_DRIVE_REFUSED with the reason (those tests then report themselves as not run).
velmo_small_drive() {
  local prefix=$1 dir answer
  unset VELMO_SMALL_DRIVE VELMO_SMALL_DRIVE_REFUSED
  dir=$(mktemp -d "${VELMO_DRIVE_ROOT:-/tmp}/velmo-drive.XXXXXX")
  if answer=$(mount -t tmpfs -o size=40m,mode=0755 tmpfs "$dir" 2>&1); then
    _velmo_drives+=("$prefix $dir")
    ln -sfn "$dir" "$prefix/dosdevices/q:"
    export VELMO_SMALL_DRIVE=Q:
  else
    rmdir "$dir"
    export VELMO_SMALL_DRIVE_REFUSED="mounting a tmpfs was refused: ${answer:-no reason given}"
  fi
}

# Removes every small disk: the prefix's link, then the mount (lazily when Wine still holds it).
velmo_small_drive_remove() {
  local entry prefix dir
  for entry in "${_velmo_drives[@]}"; do
    prefix=${entry%% *} dir=${entry#* }
    rm -f "$prefix/dosdevices/q:"
    WINEPREFIX="$prefix" timeout 20 wineserver -w >/dev/null 2>&1 || true
    umount "$dir" 2>/dev/null || umount -l "$dir" 2>/dev/null || true
    rmdir "$dir" 2>/dev/null || true
  done
  _velmo_drives=()
  unset VELMO_SMALL_DRIVE VELMO_SMALL_DRIVE_REFUSED
}

velmo_cleanup() {
  velmo_small_drive_remove
  local dir
  for dir in "${_velmo_prefixes[@]}"; do WINEPREFIX="$dir" wineserver -k >/dev/null 2>&1 || true; done
  if [ -n "$_velmo_xvfb_pid" ]; then kill "$_velmo_xvfb_pid" 2>/dev/null || true; wait "$_velmo_xvfb_pid" 2>/dev/null || true; fi
}
