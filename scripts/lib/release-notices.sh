#!/usr/bin/env bash
# Gathers the licence texts that travel with the Windows program (NOTICES/windows) and
# the page (NOTICES/page, listed in NOTICES/page.list): ours, and those of every
# component that each carries, taken from the components' own sources or from the
# copyright files of the Debian packages that built them.
# Usage: scripts/lib/release-notices.sh WORK NOTICES
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$1 notices=$2

fail() { echo "$0: $*" >&2; exit 1; }
# source_folder WORK_SUBFOLDER PACKAGE: the unpacked Debian source of PACKAGE.
source_folder() {
  local found
  found=$(compgen -G "$work/$1/src/$2-*/" | head -n1) ||
    fail "the sources of $2 are not in $work/$1/src: the library was built elsewhere"
  echo "${found%/}"
}
# need FILE: FILE, or a clear end if it is missing.
need() { [[ -f $1 ]] || fail "$1 is missing (the licence text it holds ships with the release)"; echo "$1"; }

sdl_src=$(source_folder windows-deps libsdl2)
jpeg_windows_src=$(source_folder windows-deps libjpeg-turbo)
jpeg_page_src=$(source_folder web-deps libjpeg-turbo)

# libjpeg-turbo's licence is the IJG licence of the code it took over and the BSD licence
# of its own; LICENSE.md says which is which and README.ijg holds the IJG one.
jpeg_licence() {
  cat "$(need "$1/LICENSE.md")"
  printf '\n\nThe IJG licence, from README.ijg:\n\n'
  sed -n '/^LEGAL ISSUES/,/^REFERENCES/p' "$(need "$1/README.ijg")" | sed '$d'
}

rm -rf "$notices"
mkdir -p "$notices/windows" "$notices/page"

cp "$(need "$root/LICENSE")" "$notices/windows/dulvokidney.txt"
cp "$(need "$sdl_src/LICENSE.txt")" "$notices/windows/SDL2.txt"
jpeg_licence "$jpeg_windows_src" > "$notices/windows/libjpeg-turbo.txt"
{
  cat "$(need /usr/share/doc/gcc-mingw-w64-base/copyright)"
  printf '\n\nThe GNU General Public License, version 3:\n\n'
  cat "$(need /usr/share/common-licenses/GPL-3)"
} > "$notices/windows/gcc-runtime.txt"
cp "$(need /usr/share/doc/mingw-w64-x86-64-dev/copyright)" "$notices/windows/mingw-w64-runtime.txt"

cp "$root/LICENSE" "$notices/page/dulvokidney.txt"
jpeg_licence "$jpeg_page_src" > "$notices/page/libjpeg-turbo.txt"
cp "$(need /usr/share/doc/emscripten/copyright)" "$notices/page/emscripten.txt"
find "$notices/page" -type f | LC_ALL=C sort > "$notices/page.list"
