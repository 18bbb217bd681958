#!/usr/bin/env bash
# Builds everything with g++ and clang (warnings are errors) and runs every test, then
# runs the unit tests, the event fuzzer and one real-window run under AddressSanitizer
# and UndefinedBehaviorSanitizer, then the Windows cross-build and its tests under Wine,
# then the page for the browser and its tests in headless Chromium, then clang-tidy and
# cppcheck. Real-window tests start
# their own virtual display and window manager, and stop them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

cmake --preset ci
cmake --build --preset ci
scripts/muffin-schemas.sh build/ci/muffin-schemas
# The viewer keeps one processor busy by design, so real-window tests run one at a time.
ctest --preset ci --label-exclude e2e --parallel 2
ctest --preset ci --label-regex e2e

# clang must build the same sources warning-free, and its build must pass the unit tests.
cmake --preset clang
cmake --build --preset clang
ctest --preset clang --label-regex unit --parallel 2

# Sanitizers: any report fails the run.
cmake --preset asan
cmake --build --preset asan --target unit_tests sdl_backend_unit_tests x11_backend_unit_tests \
  web_backend_unit_tests event_fuzzer dulvokidney dulvokidney-sdl dulvokidney_playback_e2e_tests
ctest --preset asan --label-regex 'unit|fuzz' --parallel 2
# One real-window run of each program.
ctest --preset asan --tests-regex 'DulvoKidneyTest\.PlaysTheFramesInOrderFromTheFirst'

# The Windows build: SDL2 and libjpeg-turbo for Windows are built once and kept in
# build/windows-deps, the Wine prefixes in build/windows; then the program, its ZIP and
# the tests under Wine (the real-window ones on a private Xvfb).
scripts/windows-deps.sh
cmake --preset windows
cmake --build --preset windows
ctest --preset windows --label-exclude e2e
ctest --preset windows --label-regex e2e
# The unit tests' Wine server is kept between tests; it goes with them.
WINEPREFIX=$PWD/build/windows/wine wineserver -k || true

# The page for the browser: libjpeg-turbo for WebAssembly is built once and kept in
# build/web-deps; then the page and its tests in headless Chromium (their npm packages go
# to build/web; the web backend's unit tests ran with the others above).
scripts/web-deps.sh
cmake --preset web
cmake --build --preset web
ctest --preset web

# clang-tidy and cppcheck with the checked-in settings; any finding fails.
scripts/static-analysis.sh
