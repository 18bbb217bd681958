#!/usr/bin/env bash
# Builds the bench preset and runs the benchmarks on a private virtual display with a
# window manager, then prints one table: each figure beside its reference, measured in
# this one run, and their ratio. Not run in CI: the figures depend on the machine's load.
# BENCH_BUILD_DIR picks another build folder than build/bench.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh bench
build_dir=${BENCH_BUILD_DIR:-build/bench}
# The benchmarks need the viewer and themselves only, not the tests.
cmake --preset bench -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target dulvokidney dulvokidney-sdl loop_bench_x11 loop_bench_sdl \
  launch_bench startup_floor peak_memory_bench flood_bench end_request_bench
viewer="$build_dir/viewer/dulvokidney"
sdl_viewer="$build_dir/viewer/dulvokidney-sdl"
# feh must show the very files the viewer was built with.
frames_dir=$(sed -n 's/^FRAMES_DIR:PATH=//p' "$build_dir/CMakeCache.txt")

table=$(mktemp)
source scripts/lib/virtual-display.sh
trap 'stop_started; rm -f "$table"' EXIT
start_virtual_display

export BENCH_TABLE=$table
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
# The installed program (dulvokidney, on Xlib unless built otherwise) is measured against
# the targets; the SDL program's figures are shown beside it.
echo "== 1. exec to frame 0 on screen"
"$build_dir/bench/launch_bench" "$viewer" "$sdl_viewer" "$build_dir/bench/startup_floor" \
  "$frames_dir" 11
echo "== 2, 3. one pass of the playback loop"
"$build_dir/bench/loop_bench_x11"
"$build_dir/bench/loop_bench_sdl"
echo "== 4. peak memory"
"$build_dir/bench/peak_memory_bench" "$viewer" 4 "X11 program" 80
"$build_dir/bench/peak_memory_bench" "$sdl_viewer" 4 "SDL program"
echo "== 5. a flood of input in one pump"
"$build_dir/bench/flood_bench"
echo "== 6. an end request in the middle of a one-second pass"
"$build_dir/bench/end_request_bench" "$viewer" 5 "X11 program"
"$build_dir/bench/end_request_bench" "$sdl_viewer" 5 "SDL program"
echo "== 7. the page's first frame"
# The page, and the tool that drives Debian's Chromium and Firefox, as the page's tests have
# them.
scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web --target dulvokidney
(cd build/web/tests/web/npm && npm ci --no-audit --no-fund --loglevel=error)
NODE_PATH=build/web/tests/web/npm/node_modules node bench/page_first_frame.js \
  build/web/dulvokidney.html "$frames_dir" 9

echo
{
  printf 'figure\treference\tratio\ttarget\n'
  cat "$table"
} | column -t -s $'\t'
echo "load average (1, 5, 15 min): before $load_before, after $(cut -d' ' -f1-3 /proc/loadavg)" \
  "on $(nproc) processors; the pace figures hold only on a quiet machine"
