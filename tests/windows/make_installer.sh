#!/usr/bin/env bash
# Makes the release's Windows ZIP and installer from this Windows build into OUT, as
# scripts/release.sh makes them, for the installer's test.
# Usage: make_installer.sh SOURCE_DIR BUILD_DIR WINDOWS_DEPS_PREFIX OUT
set -euo pipefail
source_dir=$1 build_dir=$2 deps_prefix=$3 out=$4
SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || echo 1765670400)
export SOURCE_DATE_EPOCH
rm -rf "$out"
"$source_dir/scripts/lib/release-notices.sh" windows "$deps_prefix" "$out/notices"
"$source_dir/scripts/lib/release-windows.sh" "$build_dir" "$out/notices" "$out/stage" "$out"
ls "$out"/*.msi
