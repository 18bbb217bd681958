#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own, with a Wine prefix of its own
# (Wine ties its desktop process to the display of the first program it runs), then
# stops Wine's processes for that prefix and the display.
# Usage: on_private_display.sh WINE_RUN WINE_PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
wine_run=$1 prefix=$2
shift 2

source "$(dirname "$0")/../../scripts/lib/virtual-display.sh"
cleanup() {
  WINEPREFIX=$prefix "$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver" -k \
    2> /dev/null || true
  stop_started
}
trap cleanup EXIT

start_xvfb
# A server left from an earlier run would still be tied to its display.
WINEPREFIX=$prefix "$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver" -k \
  2> /dev/null || true
"$wine_run" --prefix="$prefix" "$@"
