#!/usr/bin/env bash
# Remakes the README's pictures under docs/ from the committed frames: a contact sheet of
# all 24 frames, and a screenshot of the viewer window on a virtual display (as run.sh takes
# it). Run it after scripts/render-frames.sh whenever the frames change.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p docs

# The sheet is drawn from a fresh render; if that differs from the committed frames, the
# sheet would show pictures the program does not carry, so stop and say so.
source scripts/lib/framegen.sh
run_framegen --out "$scratch/frames" --threads 2 --contact-sheet docs/frames-contact-sheet.jpg
for n in $(seq 24); do
  if ! cmp -s "$scratch/frames/Image$n.jpg" "frames/Image$n.jpg"; then
    echo "frames/Image$n.jpg is not what the renderer makes now: run scripts/render-frames.sh first" >&2
    exit 1
  fi
done

scripts/install-deps.sh display
cmake --preset viewer >/dev/null
cmake --build --preset viewer -j2 --target dulvokidney
scripts/virtual-display-run.sh build/viewer/viewer/dulvokidney 5 "$scratch/window.png"
# Three quarters of the screen's size keeps the file small and the title bar readable.
pngtopnm "$scratch/window.png" | pnmscale 0.75 | pnmtopng -compression 9 >docs/viewer-window.png
ls -l docs/frames-contact-sheet.jpg docs/viewer-window.png
