#!/usr/bin/env bash
# Builds libjpeg-turbo for WebAssembly, as a static library, with Debian's Emscripten
# from the Debian source package of the version that the Linux build uses, so that the
# page decodes the frames into the same pixels as the desktop programs. The sources are
# fetched with apt-get through a source list of its own kept beside them.
#
# Without PREFIX it is built once per user, in the library cache (~/.cache/dulvokidney, or
# $DULVOKIDNEY_LIBRARY_CACHE), under a name that changes with this script, the version and
# the compiler, and build/web-deps/prefix links there. With PREFIX it is built there, once.
# Usage: scripts/web-deps.sh [PREFIX]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jpeg_version=1:2.1.5-2
jobs=${WEB_DEPS_JOBS:-$(nproc)}

# shellcheck source=lib/web-toolchain-env.sh
source "$root/scripts/lib/web-toolchain-env.sh"
# shellcheck source=lib/debian-source.sh
source "$root/scripts/lib/debian-source.sh"
# shellcheck source=lib/library-cache.sh
source "$root/scripts/lib/library-cache.sh"

# build_library WORK PREFIX: the library into PREFIX, with sources and logs in WORK.
build_library() {
  local work=$1 prefix=$2
  [[ -f $prefix/lib/libturbojpeg.a && -f $prefix/include/turbojpeg.h ]] && return 0
  local src log
  src=$(debian_source_fetch "$work" libjpeg-turbo "$jpeg_version")

  log=$work/build-libjpeg-turbo.log
  # No SIMD: WebAssembly has none of its assembly, and 24 frames are decoded once. The type
  # sizes of 32-bit WebAssembly are given: CMake would learn them by running test programs
  # under node, and programs of this Emscripten do not run under the node of this machine.
  rm -rf "$work/build/libjpeg-turbo"
  cmake -S "$src" -B "$work/build/libjpeg-turbo" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON -DWITH_JAVA=OFF \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=." -Wno-dev > "$log"
  # Only the library, installed by hand: the tools would be built as programs for the browser,
  # and the install step would want them.
  cmake --build "$work/build/libjpeg-turbo" -j "$jobs" --target turbojpeg-static >> "$log"
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$work/build/libjpeg-turbo/libturbojpeg.a" "$prefix/lib/"
  cp "$src/turbojpeg.h" "$prefix/include/"
}

if [[ $# -ge 1 ]]; then
  mkdir -p "$(dirname "$1")"
  prefix=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  build_library "$(dirname "$prefix")" "$prefix"
  exit 0
fi
entry=$(library_cache_entry web-libraries "$(cat "$0" "$root/scripts/lib/debian-source.sh")" \
  "$(dpkg-query -W -f='${Version}' emscripten 2>&1)")
library_cache_build "$entry" build_library
library_cache_link "$entry" "$root/build/web-deps/prefix"
