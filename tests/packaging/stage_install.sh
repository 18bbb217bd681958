#!/usr/bin/env bash
# Installs the viewer component of a build into a fresh staging folder, as a package would.
# Usage: stage_install.sh BUILD_DIR STAGE_DIR
set -euo pipefail
build_dir=$1 stage_dir=$2
rm -rf "$stage_dir"
DESTDIR="$stage_dir" cmake --install "$build_dir" --prefix /usr --component viewer >/dev/null
