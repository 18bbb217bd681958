#!/usr/bin/env bash
# Builds the Debian package from the finished build and checks its control fields, the
# runtime libraries it depends on, that it holds exactly the installed files, and that
# lintian finds no error and no warning in it.
# Usage: debian_package_test.sh BUILD_DIR WORK_DIR DISPLAY_VERSION REVISION APP_ID PNG_SIZE...
set -euo pipefail
source "$(dirname "$0")/expected_files.sh"
build_dir=$1 work_dir=$2 version=$3 revision=$4
shift 4
rm -rf "$work_dir"
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work_dir" >"$work_dir.log" 2>&1 ||
  { cat "$work_dir.log" >&2; exit 1; }
debs=("$work_dir"/*.deb)
[[ ${#debs[@]} -eq 1 ]] || { echo "expected one package, got: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
dpkg-deb -I "$deb"

failures=0
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  local value
  value=$(field "$1")
  [[ $value == $2 ]] || { echo "$1: got '$value', expected '$2'" >&2; failures=$((failures + 1)); }
}
expect_field Package dulvokidney
expect_field Version "$version-$revision"
expect_field Section graphics
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Maintainer '?*<*@*>'
expect_field Description '?*'

# dpkg-shlibdeps must have found the libraries the program links, and no more: the
# native program draws through Xlib and MIT-SHM and needs no SDL.
depends=$(field Depends)
depended=$(sed 's/ ([^)]*)//g; s/ *| */\n/g; s/, /\n/g' <<<"$depends")
backend=$(sed -n 's/^DULVOKIDNEY_BACKEND:STRING=//p' "$build_dir/CMakeCache.txt")
# The SDL program frames its own window under GNOME's Wayland compositor, by libdecor's
# plugin, which SDL's own package does not pull in.
case $backend in
  x11) needed=(libxext6) unwanted=(libsdl2-2.0-0) recommended='' ;;
  sdl) needed=(libsdl2-2.0-0) unwanted=() recommended=libdecor-0-plugin-1-cairo ;;
  *) echo "unknown backend '$backend' in $build_dir" >&2; exit 1 ;;
esac
for package in libc6 libturbojpeg0 libx11-6 libstdc++6 "${needed[@]}"; do
  grep -qxF "$package" <<<"$depended" ||
    { echo "Depends lacks $package: $depends" >&2; failures=$((failures + 1)); }
done
for package in "${unwanted[@]}"; do
  ! grep -qxF "$package" <<<"$depended" ||
    { echo "Depends names $package, which the $backend program does not link: $depends" >&2
      failures=$((failures + 1)); }
done

expect_field Recommends "$recommended"

packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sed 's:^\./usr/::' | LC_ALL=C sort)
diff -u <(expected_files "$@") <(echo "$packaged") || failures=$((failures + 1))

# Informational tags are shown but pass. Tags the package overrides (see
# packaging/lintian-overrides) are not shown: lintian would count them as failures too.
command -v lintian >/dev/null || { echo "lintian is missing (scripts/install-deps.sh test)" >&2; exit 1; }
lintian --fail-on error,warning --display-info "$deb" ||
  { echo "lintian found errors or warnings" >&2; failures=$((failures + 1)); }
exit $((failures > 0))
