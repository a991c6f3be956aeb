#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine (run as root).
# Idempotent: a second run checks and returns quickly.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
deps="$top/.deps"

packages=(
  cmake ninja-build dpkg-dev
  g++-mingw-w64-i686 mingw-w64-i686-dev g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  mingw-w64-tools libz-mingw-w64-dev
  googletest
  wine wine32:i386 wine64
  xvfb xdotool x11-apps x11vnc imagemagick
  locales fonts-wqy-microhei
  python3
)

missing() {
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

src_list=/etc/apt/sources.list.d/project-deb-src.sources
need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  need_update=1
fi
if [ ! -f "$src_list" ]; then
  cat >"$src_list" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  need_update=1
fi

todo=$(missing)
if [ -n "$todo" ] || [ ! -d "$deps/zlib" ]; then
  [ "$need_update" = 1 ] || [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v lock)" ] && need_update=1
  if [ "$need_update" = 1 ] || [ -n "$todo" ]; then
    apt-get update -qq
  fi
fi
if [ -n "$todo" ]; then
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $todo >/dev/null
fi

# The zh_CN locale gives Wine the GBK ANSI code page (936).
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi

# minizip ships in the zlib source package; keep its source beside the tree.
if [ ! -f "$deps/zlib/contrib/minizip/unzip.c" ]; then
  rm -rf "$deps/zlib-fetch" && mkdir -p "$deps/zlib-fetch"
  (cd "$deps/zlib-fetch" && apt-get source -qq zlib >/dev/null 2>&1)
  src=$(find "$deps/zlib-fetch" -maxdepth 1 -mindepth 1 -type d -name 'zlib-*' | head -n 1)
  [ -n "$src" ] || { echo "setup: apt-get source zlib gave nothing" >&2; exit 1; }
  rm -rf "$deps/zlib" && mv "$src" "$deps/zlib" && rm -rf "$deps/zlib-fetch"
fi
# The JPEG decoder of the pictures (libjpeg-turbo, which decodes at a reduced scale): its source
# package beside the tree, built with the rest.
if [ ! -f "$deps/libjpeg-turbo/jdapistd.c" ]; then
  rm -rf "$deps/jpeg-fetch" && mkdir -p "$deps/jpeg-fetch"
  (cd "$deps/jpeg-fetch" && apt-get source -qq libjpeg-turbo >/dev/null 2>&1)
  src=$(find "$deps/jpeg-fetch" -maxdepth 1 -mindepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
  [ -n "$src" ] || { echo "setup: apt-get source libjpeg-turbo gave nothing" >&2; exit 1; }
  rm -rf "$deps/libjpeg-turbo" && mv "$src" "$deps/libjpeg-turbo" && rm -rf "$deps/jpeg-fetch"
fi
echo "setup: ready"
