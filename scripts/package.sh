#!/usr/bin/env bash
# Builds the release program and its Debian package; prints the package's path.
# Install it with: sudo apt-get install ./build/package/dulvokidney_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build
# dpkg-shlibdeps (dpkg-dev) and file let CPack find the libraries the program needs.
for tool in dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (packages dpkg-dev, file)" >&2; exit 1; }
done

build_dir=build/package
cmake --preset viewer -B "$build_dir"
cmake --build "$build_dir"
scripts/lib/pack-deb.sh "$build_dir"
ls "$PWD/$build_dir"/*.deb
