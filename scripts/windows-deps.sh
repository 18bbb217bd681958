#!/usr/bin/env bash
# Builds SDL2 and libjpeg-turbo for 64-bit Windows, as static libraries, from the Debian
# source packages of the versions that the Linux build uses. The sources are fetched with
# apt-get through a source list of its own kept beside them: the machine's apt
# configuration is left as it is.
#
# Without PREFIX they are built once per user, in the library cache
# (~/.cache/dulvokidney, or $DULVOKIDNEY_LIBRARY_CACHE), under a name that changes with
# this script, the versions and the compilers, and build/windows-deps/prefix links there:
# a second clone, or a clean one, finds them built. With PREFIX they are built there, once.
# Usage: scripts/windows-deps.sh [PREFIX]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
sdl_version=2.26.5+dfsg-1
jpeg_version=1:2.1.5-2
jobs=${WINDOWS_DEPS_JOBS:-$(nproc)}

# shellcheck source=lib/debian-source.sh
source "$root/scripts/lib/debian-source.sh"
# shellcheck source=lib/library-cache.sh
source "$root/scripts/lib/library-cache.sh"

# build_libraries WORK PREFIX: what is missing from PREFIX, with sources and logs in WORK.
build_libraries() {
  local work=$1 prefix=$2
  have_sdl() { [[ -f $prefix/lib/libSDL2.a && -f $prefix/lib/cmake/SDL2/SDL2Config.cmake ]]; }
  have_jpeg() { [[ -f $prefix/lib/libturbojpeg.a && -d $prefix/lib/cmake/libjpeg-turbo ]]; }
  fetch() { debian_source_fetch "$work" "$@"; }  # fetch PACKAGE VERSION
  local src
  # The work folder's name (the cache's place, the user's home) stays out of the objects,
  # as it would otherwise from every assertion's file name: the same libraries anywhere.
  local cmake_cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
                     -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
                     -DDULVOKIDNEY_WINDOWS_PREFIX="$prefix" -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=."
                     -Wno-dev)

  if ! have_jpeg; then
    src=$(fetch libjpeg-turbo "$jpeg_version")
    # The SIMD code needs nasm and buys nothing here: 24 frames are decoded once.
    cmake -S "$src" -B "$work/build/libjpeg-turbo" "${cmake_cross[@]}" \
      -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON \
      -DWITH_JAVA=OFF > "$work/build-libjpeg-turbo.log"
    cmake --build "$work/build/libjpeg-turbo" -j "$jobs" >> "$work/build-libjpeg-turbo.log"
    cmake --install "$work/build/libjpeg-turbo" >> "$work/build-libjpeg-turbo.log"
  fi

  if ! have_sdl; then
    src=$(fetch libsdl2 "$sdl_version")
    # Only what the viewer uses: video, events and message boxes on Windows' own API.
    cmake -S "$src" -B "$work/build/sdl2" "${cmake_cross[@]}" \
      -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF \
      -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
      -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_VULKAN=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF \
      -DSDL_DIRECTX=OFF -DSDL_RENDER_D3D=OFF -DSDL_WASAPI=OFF -DSDL_STATIC_PIC=OFF \
      > "$work/build-sdl2.log"
    cmake --build "$work/build/sdl2" -j "$jobs" >> "$work/build-sdl2.log"
    cmake --install "$work/build/sdl2" >> "$work/build-sdl2.log"
  fi
}

if [[ $# -ge 1 ]]; then
  mkdir -p "$(dirname "$1")"
  prefix=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  build_libraries "$(dirname "$prefix")" "$prefix"
  exit 0
fi
entry=$(library_cache_entry windows-libraries "$(cat "$0" "$toolchain" "$root/scripts/lib/debian-source.sh")" \
  "$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev 2>&1)")
library_cache_build "$entry" build_libraries
library_cache_link "$entry" "$root/build/windows-deps/prefix"
