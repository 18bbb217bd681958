#!/usr/bin/env bash
# Builds every artifact of this commit into build/release/: the Debian package, the
# Windows ZIP, the Windows installer and the page, then the bill of materials
# (dulvokidney-<version>.spdx) and SHA256SUMS over them all. The artifacts are the same
# bytes wherever, whenever and by whomever they are built; time stamps come from
# SOURCE_DATE_EPOCH, which is the commit's time unless it is set.
#
#   scripts/release.sh          builds the artifacts (intermediate builds: build/release-work)
#   scripts/release.sh --check  builds them twice, from two copies of the commit in two
#                               folders under different conditions, and compares them
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

case "${1:-}" in
  "") ;;
  --check) exec scripts/lib/release-check.sh ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

fail() { echo "$0: $*" >&2; exit 1; }

if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
    fail "this is not a git clone: set SOURCE_DATE_EPOCH to the time of the sources (seconds since 1970)"
fi
[[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || fail "SOURCE_DATE_EPOCH is '$SOURCE_DATE_EPOCH', not a number of seconds"
export SOURCE_DATE_EPOCH
# The libraries for Windows and for the page carry the day they were built (libjpeg-turbo
# writes it into its version string, from SOURCE_DATE_EPOCH). They are built once and kept,
# so they are given the time of the last change to the scripts that build them: kept from
# an earlier release or built anew from a fresh clone, they are the same.
if [[ -z ${LIBRARIES_SOURCE_DATE_EPOCH:-} ]]; then
  LIBRARIES_SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct -- scripts/windows-deps.sh \
    scripts/web-deps.sh scripts/lib/debian-source.sh 2>/dev/null) ||
    fail "this is not a git clone: set LIBRARIES_SOURCE_DATE_EPOCH to the time of the library scripts"
fi
[[ $LIBRARIES_SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] ||
  fail "LIBRARIES_SOURCE_DATE_EPOCH is '$LIBRARIES_SOURCE_DATE_EPOCH', not a number of seconds"

scripts/install-deps.sh release

out=$root/build/release
work=$root/build/release-work
jobs=2
mkdir -p "$out" "$work"
# Only what this script makes is replaced: the release preset's build tree may share the folder.
rm -f "$out"/*.deb "$out"/*.zip "$out"/*.msi "$out"/*.html "$out"/*.spdx "$out"/SHA256SUMS

# The libraries for Windows and for the page are built from their Debian sources with the
# same folders left out of what the compiler writes as our own code.
deps_flags="-ffile-prefix-map=$root=."
export CFLAGS=$deps_flags CXXFLAGS=$deps_flags

echo "=== Debian package"
cmake --preset viewer -B "$work/deb" > /dev/null
cmake --build "$work/deb" -j "$jobs"
scripts/lib/pack-deb.sh "$work/deb"
cp "$work/deb"/dulvokidney_*.deb "$out/"

echo "=== Windows program"
SOURCE_DATE_EPOCH=$LIBRARIES_SOURCE_DATE_EPOCH WINDOWS_DEPS_JOBS=$jobs scripts/windows-deps.sh "$work/windows-deps/prefix"
cmake --preset windows -B "$work/windows" -DBUILD_TESTING=OFF \
  -DDULVOKIDNEY_WINDOWS_PREFIX="$work/windows-deps/prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/wine-run.sh;--prefix=$work/windows/wine" > /dev/null
cmake --build "$work/windows" -j "$jobs"
WINEPREFIX=$work/windows/wine wineserver -k 2> /dev/null || true

echo "=== Page"
SOURCE_DATE_EPOCH=$LIBRARIES_SOURCE_DATE_EPOCH WEB_DEPS_JOBS=$jobs scripts/web-deps.sh "$work/web-deps/prefix"

# The licence texts that travel with the page.
scripts/lib/release-notices.sh page "$work/web-deps/prefix" "$work/notices/page"
mapfile -t page_notices < <(find "$work/notices/page" -type f | LC_ALL=C sort)
cmake --preset web -B "$work/web" -DBUILD_TESTING=OFF \
  -DDULVOKIDNEY_WEB_PREFIX="$work/web-deps/prefix" \
  -DDULVOKIDNEY_PAGE_NOTICES="$(IFS=';'; echo "${page_notices[*]}")" > /dev/null
cmake --build "$work/web" -j "$jobs" --target dulvokidney
cp "$work/web/dulvokidney.html" "$out/"

echo "=== Windows ZIP and installer"
scripts/lib/release-notices.sh windows "$work/windows-deps/prefix" "$work/notices/windows"
scripts/lib/release-windows.sh "$work/windows" "$work/notices/windows" "$work/windows-release" "$out"

echo "=== Bill of materials and checksums"
scripts/lib/release-spdx.sh "$work" "$out"
mapfile -t artifacts < <(cd "$out" && printf '%s\n' *.deb *.zip *.msi *.html *.spdx | LC_ALL=C sort)
(cd "$out" && sha256sum -- "${artifacts[@]}") > "$work/SHA256SUMS"
mv "$work/SHA256SUMS" "$out/SHA256SUMS"

echo
echo "The release is in $out:"
(cd "$out" && LC_ALL=C ls -1 -- *.deb *.zip *.msi *.html *.spdx SHA256SUMS) | sed "s|^|  $out/|"
