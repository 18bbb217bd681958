#!/usr/bin/env bash
# Builds the viewer and runs it. Without a display, runs it on a virtual display for a
# few seconds instead and saves a screenshot. With --web, builds the page for the browser
# instead and prints where it is.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1:-} == --web ]]; then
  scripts/install-deps.sh web
  scripts/web-deps.sh
  cmake --preset web >/dev/null
  cmake --build --preset web --target dulvokidney
  page=$PWD/build/web/dulvokidney.html
  echo "The page: $page ($(stat -c %s "$page") bytes)"
  echo "Open it in a browser (file://$page), or put it on any static web server."
  exit 0
fi

scripts/install-deps.sh build
cmake --preset viewer >/dev/null
cmake --build --preset viewer --target dulvokidney
viewer=build/viewer/viewer/dulvokidney

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  exec "$viewer"
fi

echo "No display is available: running the viewer on a virtual display for 5 seconds instead."
scripts/install-deps.sh display
screenshot="$PWD/build/dulvokidney-screenshot.png"
scripts/virtual-display-run.sh "$viewer" 5 "$screenshot"
echo "Screenshot saved: $screenshot"
