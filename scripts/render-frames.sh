#!/usr/bin/env bash
# Builds the frame renderer and re-renders frames/Image1.jpg .. frames/Image24.jpg.
# Usage: scripts/render-frames.sh [--contact-sheet FILE.jpg]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -B build/framegen >/dev/null
cmake --build build/framegen --target framegen
build/framegen/framegen/framegen --out frames --threads 2 "$@"
