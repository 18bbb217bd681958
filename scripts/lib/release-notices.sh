#!/usr/bin/env bash
# Gathers the licence texts that travel with the Windows program or with the page: ours,
# and those of every component that it carries, taken from the components' own sources
# (unpacked beside the libraries by scripts/windows-deps.sh and scripts/web-deps.sh given
# a PREFIX, as scripts/release.sh gives) or else from the copyright files of Debian's
# packages of the same sources, and from those of the Debian packages that built them.
#
#   release-notices.sh windows WINDOWS_DEPS_PREFIX NOTICES
#   release-notices.sh page WEB_DEPS_PREFIX NOTICES
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

fail() { echo "$0: $*" >&2; exit 1; }
[[ $# -eq 3 && $1 =~ ^(windows|page)$ ]] || { echo "usage: $0 windows|page DEPS_PREFIX NOTICES" >&2; exit 2; }
what=$1 deps=$(dirname "$2") notices=$3

# source_folder PACKAGE: the unpacked Debian source of PACKAGE beside the libraries, if
# it was kept there (a library built into the per-user cache keeps no sources).
source_folder() {
  local found
  found=$(compgen -G "$deps/src/$1-*/" | head -n1) || return 1
  echo "${found%/}"
}
# need FILE: FILE, or a clear end if it is missing.
need() { [[ -f $1 ]] || fail "$1 is missing (the licence text it holds ships with the release)"; echo "$1"; }

# libjpeg-turbo's licence is the IJG licence of the code it took over and the BSD licence
# of its own; LICENSE.md says which is which and README.ijg holds the IJG one.
# Without the sources, the copyright file of Debian's own build of the same source package
# (the libraries are built from the version that the Linux build uses) holds the texts.
jpeg_licence() {
  local src
  if ! src=$(source_folder libjpeg-turbo); then
    cat "$(need /usr/share/doc/libturbojpeg0/copyright)"
    return
  fi
  cat "$(need "$src/LICENSE.md")"
  printf '\n\nThe IJG licence, from README.ijg:\n\n'
  sed -n '/^LEGAL ISSUES/,/^REFERENCES/p' "$(need "$src/README.ijg")" | sed '$d'
}

rm -rf "$notices"
mkdir -p "$notices"
cp "$(need "$root/LICENSE")" "$notices/dulvokidney.txt"
jpeg_licence > "$notices/libjpeg-turbo.txt"
if [[ $what == windows ]]; then
  if sdl_src=$(source_folder libsdl2); then
    cp "$(need "$sdl_src/LICENSE.txt")" "$notices/SDL2.txt"
  else
    cp "$(need /usr/share/doc/libsdl2-2.0-0/copyright)" "$notices/SDL2.txt"
  fi
  {
    cat "$(need /usr/share/doc/gcc-mingw-w64-base/copyright)"
    printf '\n\nThe GNU General Public License, version 3:\n\n'
    cat "$(need /usr/share/common-licenses/GPL-3)"
  } > "$notices/gcc-runtime.txt"
  cp "$(need /usr/share/doc/mingw-w64-x86-64-dev/copyright)" "$notices/mingw-w64-runtime.txt"
else
  cp "$(need /usr/share/doc/emscripten/copyright)" "$notices/emscripten.txt"
fi
