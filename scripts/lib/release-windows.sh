#!/usr/bin/env bash
# Makes the Windows ZIP and installer from a Windows build: the stripped program with the
# licence texts of what it carries beside it, in licences/. Both are the same bytes from
# the same build: the files' times are SOURCE_DATE_EPOCH, their order and permissions
# fixed, and the installer's codes are derived from its version and contents.
# Usage: scripts/lib/release-windows.sh BUILD NOTICES STAGE OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 notices=$2 stage=$3
mkdir -p "$4"
out=$(cd "$4" && pwd)

fail() { echo "$0: $*" >&2; exit 1; }
[[ -n ${SOURCE_DATE_EPOCH:-} ]] || fail "SOURCE_DATE_EPOCH is not set"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[[ -n $version ]] || fail "no version in $build/CPackConfig.cmake"
icon=$build/packaging/icons/dulvokidney.ico
[[ -f $icon ]] || fail "$icon is missing: the Windows build did not draw its icon"

rm -rf "$stage"
mkdir -p "$stage/files/licences"
cmake --install "$build" --prefix "$stage/files" --component viewer --strip > /dev/null
cp "$notices"/*.txt "$stage/files/licences/"
find "$stage/files" -type d -exec chmod 755 {} +
find "$stage/files" -type f -exec chmod 644 {} +
find "$stage/files" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# zip writes each file's time as local time: in UTC it is the same in every time zone.
# -X leaves out the owner and the extra time fields; the order is the names' byte order.
zip_file=$out/dulvokidney-$version-win64.zip
rm -f "$zip_file"
(cd "$stage/files" && find . -type f | sed 's|^\./||' | LC_ALL=C sort |
   TZ=UTC0 zip -X -D -q "$zip_file" -@)

# A GUID made from a name: the same name gives the same GUID in every build.
guid_of() {
  local hash
  hash=$(printf '%s' "$1" | sha256sum | tr a-f A-F)
  echo "${hash:0:8}-${hash:8:4}-5${hash:13:3}-A${hash:17:3}-${hash:20:12}"
}
contents=$(cd "$stage/files" && find . -type f | LC_ALL=C sort | xargs sha256sum | sha256sum)
msi_file=$out/dulvokidney-$version-win64.msi
rm -f "$msi_file"
# wixl finds the files by paths relative to the folder it runs in. It writes the time
# it runs as the installer's creation time, and a package code of its own drawing (it
# reads none from the source): both are set again afterwards with msibuild, and both run
# at SOURCE_DATE_EPOCH on a stopped clock (faketime), in UTC.
cp "$icon" "$stage/dulvokidney.ico"
touch -d "@$SOURCE_DATE_EPOCH" "$stage/dulvokidney.ico"
at_source_date=(env TZ=UTC0 faketime "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')")
(cd "$stage" && "${at_source_date[@]}" wixl --arch x64 -o "$msi_file" \
  -D Version="$version" -D ProductCode="$(guid_of "dulvokidney product $version")" \
  "$root/packaging/windows/dulvokidney.wxs") ||
  fail "wixl could not make the installer"
"${at_source_date[@]}" msibuild "$msi_file" -s "DulvoKidney $version installer" \
  "The DulvoKidney developers" "x64;1033" \
  "{$(guid_of "dulvokidney package $version ${contents%% *}")}" ||
  fail "msibuild could not set the installer's summary"
