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
  qemu-user-static gcc-multilib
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

# Source entries (for zlib's source): the machine's own entries for its release, as deb-src.
src_stanzas=/etc/apt/sources.list.d/project-deb-src.sources
src_lines=/etc/apt/sources.list.d/project-deb-src.list
derive_src_entries() {
  local release f
  release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  # deb822 files: every enabled stanza of type deb whose suites hold the release itself.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$src_stanzas" ] || continue
    awk -v release="$release" '
      BEGIN { RS = ""; FS = "\n" }
      {
        types = ""; suites = ""; enabled = ""; body = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^#/) continue
          if ($i ~ /^Types:/) { types = $i " "; continue }
          if ($i ~ /^Suites:/) suites = $i " "
          if ($i ~ /^Enabled:/) enabled = tolower($i)
          body = body $i "\n"
        }
        if (types ~ /[ \t]deb[ \t]/ && suites ~ ("[ \t]" release "[ \t]") && enabled !~ /no/)
          printf "Types: deb-src\n%s\n", body
      }' "$f"
  done >"$src_stanzas.new"
  # One-line entries: deb [options] URI SUITE COMPONENTS...
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && [ "$f" != "$src_lines" ] || continue
    awk -v release="$release" '$1 == "deb" {
        n = 2
        if ($n ~ /^\[/) { while (n < NF && $n !~ /\]$/) n++; n++ }
        if ($(n + 1) == release) { $1 = "deb-src"; print }
      }' "$f"
  done >"$src_lines.new"
  for f in "$src_stanzas" "$src_lines"; do
    if [ ! -s "$f.new" ]; then rm -f "$f.new" "$f"
    elif cmp -s "$f.new" "$f"; then rm -f "$f.new"
    else mv "$f.new" "$f"; need_update=1
    fi
  done
  [ -f "$src_stanzas" ] || [ -f "$src_lines" ] ||
    { echo "setup: no deb entry for release '$release' in the machine's apt sources" >&2; exit 1; }
}

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  need_update=1
fi
derive_src_entries

todo=$(missing)
if [ -n "$todo" ] || [ ! -d "$deps/zlib" ] || [ ! -f "$deps/libjpeg-turbo/jdapistd.c" ]; then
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
