#!/usr/bin/env bash
# Runs a program on a private virtual display with a window manager for some seconds,
# saves a screenshot of the screen, then stops everything it started.
# Usage: scripts/virtual-display-run.sh PROGRAM SECONDS SCREENSHOT.png
set -euo pipefail
program=$1 seconds=$2 screenshot=$3

started=()
cleanup() {
  # Newest first, so the program goes before its display.
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
    wait "${started[i]}" 2>/dev/null || true
  done
}
trap cleanup EXIT

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
started+=($!)
read -r -t 10 -u "$display_fd" display_number
export DISPLAY=":$display_number"

openbox >/dev/null 2>&1 &
started+=($!)
"$program" &
started+=($!)
sleep "$seconds"
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot"
