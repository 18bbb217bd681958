#!/usr/bin/env bash
# Runs a program on a private virtual display with a window manager for some seconds,
# saves a screenshot of the screen, then stops everything it started.
# Usage: scripts/virtual-display-run.sh PROGRAM SECONDS SCREENSHOT.png
set -euo pipefail
program=$1 seconds=$2 screenshot=$3

source "$(dirname "$0")/lib/virtual-display.sh"
trap stop_started EXIT
start_virtual_display
start_background "$program"
sleep "$seconds"
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot"
