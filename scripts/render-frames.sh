#!/usr/bin/env bash
# Builds the frame renderer and re-renders frames/Image1.jpg .. frames/Image24.jpg.
# Usage: scripts/render-frames.sh [--contact-sheet FILE.jpg]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/framegen.sh
run_framegen --out frames --threads 2 "$@"
