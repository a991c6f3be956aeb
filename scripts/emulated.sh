#!/usr/bin/env bash
# Runs a command with 32-bit x86 programs executed by qemu-user emulation, on a machine that
# refuses them. Started by velmo_emulated (wine-env.sh) as the first process of new user, mount and
# PID namespaces: the binfmt_misc instance it mounts and the i386 entry it registers there exist
# only inside them, and everything started here ends with them. The host's binfmt_misc, sysctls
# and files stay as they are.
#   emulated.sh PRELOAD COMMAND [ARGS...]
# PRELOAD: the thread-segment library, a path with the loader's $LIB in it, so that 32-bit
# processes load the library and 64-bit ones an empty one of their class.
set -euo pipefail
preload=$1; shift

binfmt=/proc/sys/fs/binfmt_misc   # the namespace's own /proc
mount -t binfmt_misc velmo-binfmt "$binfmt"
# i386 ELF executables and shared objects; F: qemu is opened now, so it needs no path later.
printf '%s' ':velmo-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' >"$binfmt/register"

# The library that keeps the emulated threads' segments apart. qemu reserves the guest's address
# space up front, and looks for room for every mapping without a fixed address by walking that
# space page by page from its top: 2.25 GB, rather than the whole 4 GB, start a 32-bit Wine
# process three times faster (20 s rather than 60 s). Wine keeps Windows memory below 2 GB; the
# space above is what its Linux side maps (libraries, fonts); with 2 GB in all it cannot start.
export LD_PRELOAD=$preload QEMU_RESERVED_VA=0x90000000

# The native 64-bit wineserver serves the emulated processes, whichever process starts it.
export WINESERVER=/usr/lib/wine/wineserver64

# As the namespace's first process this shell gets only the signals it handles; when it ends, the
# kernel ends every other process of the namespace.
trap 'exit 143' TERM INT HUP
"$@" &
wait $!
