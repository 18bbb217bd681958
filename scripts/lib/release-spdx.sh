#!/usr/bin/env bash
# Writes the bill of materials of the release in OUT, OUT/dulvokidney-<version>.spdx
# (SPDX 2.3, tag-value): every artifact with its checksum, every component that each
# carries with its version and licence, and which artifact carries which.
# Usage: scripts/lib/release-spdx.sh WORK OUT
set -euo pipefail
work=$1 out=$2

fail() { echo "$0: $*" >&2; exit 1; }
[[ -n ${SOURCE_DATE_EPOCH:-} ]] || fail "SOURCE_DATE_EPOCH is not set"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$work/deb/CPackConfig.cmake")
[[ -n $version ]] || fail "no version in $work/deb/CPackConfig.cmake"

# upstream_version WORK_SUBFOLDER PACKAGE: the version of the Debian source unpacked there
# (libsdl2-2.26.5+dfsg gives 2.26.5).
upstream_version() {
  local folder
  folder=$(compgen -G "$work/$1/src/$2-*/" | head -n1) || fail "the sources of $2 are not in $work/$1/src"
  folder=$(basename "$folder")
  folder=${folder#"$2"-}
  echo "${folder%%+*}"
}
# debian_version PACKAGE: the installed Debian package's upstream version.
debian_version() {
  local v
  v=$(dpkg-query -W -f='${Version}' "$1" 2>/dev/null) || fail "the Debian package $1 is not installed"
  v=${v#*:}
  echo "${v%%[-~+]*}"
}
artifact() { compgen -G "$out/$1" | head -n1 || fail "no $1 in $out"; }

deb=$(artifact 'dulvokidney_*.deb')
zip=$(artifact 'dulvokidney-*-win64.zip')
msi=$(artifact 'dulvokidney-*-win64.msi')
page=$(artifact dulvokidney.html)

sdl_version=$(upstream_version windows-deps libsdl2)
jpeg_version=$(upstream_version windows-deps libjpeg-turbo)
page_jpeg_version=$(upstream_version web-deps libjpeg-turbo)
[[ $jpeg_version == "$page_jpeg_version" ]] ||
  fail "libjpeg-turbo is $jpeg_version for Windows but $page_jpeg_version for the page"
gcc_version=$(debian_version gcc-mingw-w64-x86-64-posix-runtime)
mingw_version=$(debian_version mingw-w64-x86-64-dev)
emscripten_version=$(debian_version emscripten)

sums=$(cd "$out" && sha256sum "$(basename "$deb")" "$(basename "$zip")" "$(basename "$msi")" dulvokidney.html)
# The namespace names this release and no other: it is made from the artifacts' checksums.
namespace=$(printf '%s' "$sums" | sha256sum)
namespace=${namespace%% *}

# artifact_package ID FILE PURPOSE LICENCES
artifact_package() {
  local sum
  sum=$(sha256sum "$2")
  cat <<END

PackageName: $(basename "$2")
SPDXID: SPDXRef-$1
PackageVersion: $version
PackageFileName: $(basename "$2")
PackageSupplier: Organization: The DulvoKidney developers
PackageDownloadLocation: NOASSERTION
FilesAnalyzed: false
PackageChecksum: SHA256: ${sum%% *}
PackageLicenseConcluded: $4
PackageLicenseDeclared: $4
PackageCopyrightText: NOASSERTION
PrimaryPackagePurpose: $3
END
}
# component ID NAME VERSION SUPPLIER LICENCE SOURCE_INFO COMMENT
component() {
  cat <<END

PackageName: $2
SPDXID: SPDXRef-$1
PackageVersion: $3
PackageSupplier: Organization: $4
PackageDownloadLocation: NOASSERTION
FilesAnalyzed: false
PackageLicenseConcluded: $5
PackageLicenseDeclared: $5
PackageCopyrightText: NOASSERTION
PackageSourceInfo: $6
PackageComment: <text>$7</text>
END
}

windows_licences="MIT AND Zlib AND IJG AND BSD-3-Clause AND GPL-3.0-or-later WITH GCC-exception-3.1"
page_licences="MIT AND IJG AND BSD-3-Clause AND Zlib AND (MIT OR NCSA) AND Apache-2.0 WITH LLVM-exception"
spdx=$out/dulvokidney-$version.spdx
{
  cat <<END
SPDXVersion: SPDX-2.3
DataLicense: CC0-1.0
SPDXID: SPDXRef-DOCUMENT
DocumentName: dulvokidney-$version
DocumentNamespace: https://dulvokidney.org/spdx/dulvokidney-$version-$namespace
Creator: Organization: The DulvoKidney developers
Creator: Tool: dulvokidney-scripts-release.sh
Created: $(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%dT%H:%M:%SZ)
DocumentComment: <text>The artifacts of DulvoKidney $version and what each carries. The Debian package carries the program alone: the libraries it runs with are Debian packages that it depends on. The Windows ZIP and installer carry the licence texts of their components in licences\, the page in an HTML comment at its top.</text>
END
  artifact_package Deb "$deb" INSTALL MIT
  artifact_package Zip "$zip" ARCHIVE "$windows_licences"
  artifact_package Msi "$msi" INSTALL "$windows_licences"
  artifact_package Page "$page" APPLICATION "$page_licences"
  component Program dulvokidney "$version" "The DulvoKidney developers" MIT \
    "built from this release's sources" \
    "The viewer: on Linux the X11 program, on Windows the SDL program, in the page the WebAssembly program."
  component SDL2 SDL2 "$sdl_version" "The SDL developers" Zlib \
    "built from the Debian source package libsdl2 by scripts/windows-deps.sh" \
    "Linked statically into the Windows program."
  component LibjpegTurbo libjpeg-turbo "$jpeg_version" "The libjpeg-turbo Project" \
    "IJG AND BSD-3-Clause AND Zlib" \
    "built from the Debian source package libjpeg-turbo by scripts/windows-deps.sh and scripts/web-deps.sh" \
    "Linked statically into the Windows program and the page's WebAssembly."
  component GccRuntime "GCC runtime (libstdc++, libgcc)" "$gcc_version" "The GNU Project" \
    "GPL-3.0-or-later WITH GCC-exception-3.1" \
    "Debian package gcc-mingw-w64-x86-64-posix-runtime and its compiler" \
    "Linked statically into the Windows program."
  component Winpthreads "mingw-w64 runtime (winpthreads and start-up code)" "$mingw_version" \
    "The mingw-w64 project" "MIT AND BSD-3-Clause" \
    "Debian package mingw-w64-x86-64-dev" \
    "Linked statically into the Windows program."
  component EmscriptenRuntime "Emscripten runtime (JavaScript support, musl, libc++, libc++abi)" \
    "$emscripten_version" "The Emscripten authors" \
    "(MIT OR NCSA) AND MIT AND Apache-2.0 WITH LLVM-exception" \
    "Debian package emscripten" \
    "Compiled into the page's script and WebAssembly."
  printf '\n'
  for id in Deb Zip Msi Page; do echo "Relationship: SPDXRef-DOCUMENT DESCRIBES SPDXRef-$id"; done
  echo "Relationship: SPDXRef-Deb CONTAINS SPDXRef-Program"
  for id in Zip Msi; do
    for part in Program SDL2 LibjpegTurbo GccRuntime Winpthreads; do
      echo "Relationship: SPDXRef-$id CONTAINS SPDXRef-$part"
    done
  done
  for part in Program LibjpegTurbo EmscriptenRuntime; do
    echo "Relationship: SPDXRef-Page CONTAINS SPDXRef-$part"
  done
} > "$spdx"
