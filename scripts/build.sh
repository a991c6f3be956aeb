#!/usr/bin/env bash
# Configures and builds everything for Windows: build/i686 (the 32-bit installer as it ships) and
# build/x86_64 (the same tree, for testing where 32-bit code cannot run). The build root is
# $VELMO_BUILD_DIR, default build/.
#   scripts/build.sh [--arch i686|x86_64]... [CMAKE_ARGS...]   (no --arch: both)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=${VELMO_BUILD_DIR:-$top/build}
arches=()
while [ $# -gt 0 ] && [ "$1" = --arch ]; do arches+=("$2"); shift 2; done
[ ${#arches[@]} -gt 0 ] || arches=(i686 x86_64)
for arch in "${arches[@]}"; do
  build=$root/$arch
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw-$arch.cmake" "$@" >/dev/null
  fi
  echo "build: $arch"
  cmake --build "$build"
done
