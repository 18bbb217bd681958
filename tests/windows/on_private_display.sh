#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own, with a Wine prefix of its own
# (Wine ties its desktop process to the display of the first program it runs), then
# stops Wine's processes for that prefix and the display.
# Usage: on_private_display.sh WINE_RUN WINE_PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
wine_run=$1 prefix=$2
shift 2

xvfb_pid=
cleanup() {
  WINEPREFIX=$prefix "$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver" -k \
    2> /dev/null || true
  [[ -n $xvfb_pid ]] && { kill "$xvfb_pid" 2> /dev/null || true; wait "$xvfb_pid" 2> /dev/null || true; }
}
trap cleanup EXIT

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -noreset -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 -u "$display_fd" display_number
export DISPLAY=":$display_number"
# A server left from an earlier run would still be tied to its display.
WINEPREFIX=$prefix "$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver" -k \
  2> /dev/null || true
"$wine_run" --prefix="$prefix" "$@"
