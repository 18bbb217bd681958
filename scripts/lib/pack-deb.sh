#!/usr/bin/env bash
# Packs the Debian package of a finished build with CPack, into the build folder.
# CPack gives the package's members (debian-binary, control.tar.gz, data.tar.gz) the
# permissions of the files it wrote them from, which follow the umask of whoever packs:
# it packs with the umask that Debian's own packages are packed with.
# Usage: scripts/lib/pack-deb.sh BUILD_DIR
set -euo pipefail
build_dir=$1
umask 022
rm -f "$build_dir"/*.deb
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$build_dir" > "$build_dir/cpack-deb.log" 2>&1 ||
  { cat "$build_dir/cpack-deb.log" >&2; echo "$0: CPack could not make the Debian package" >&2; exit 1; }
