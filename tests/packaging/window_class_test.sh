#!/usr/bin/env bash
# Starts the program on its own virtual display and checks that its window's X11 class
# is the StartupWMClass of the desktop entry, which lets a desktop tie the window to it.
# Usage: window_class_test.sh PROGRAM DESKTOP_ENTRY
set -euo pipefail
program=$1 entry=$2
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
viewer_pid=
cleanup() {
  [[ -z $viewer_pid ]] || kill "$viewer_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 100); do
  [[ -s $display_file ]] && break
  sleep 0.05
done
display=$(head -n1 "$display_file")
[[ -n $display ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display
"$program" >/dev/null 2>&1 &
viewer_pid=$!

window=
for _ in $(seq 50); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"Dulvo   SingleCylinder/ { print $1; exit }')
  [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "the window did not appear" >&2; exit 1; }
class=$(xprop -id "$window" WM_CLASS)
echo "$class"
# WM_CLASS(STRING) = "instance", "class"
[[ $class == *", \"$expected\"" ]] || { echo "expected class \"$expected\"" >&2; exit 1; }
