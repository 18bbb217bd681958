#!/usr/bin/env bash
# The test command.
#
#   scripts/test.sh          every test: the g++ build (warnings are errors) and all its
#                            tests, real windows under every window manager included; the
#                            clang build with AddressSanitizer and UndefinedBehaviorSanitizer
#                            and its tests, the event fuzzer and one real-window run of each
#                            program; the Windows cross-build and its tests under Wine; the
#                            page for the browser and its tests in headless Chromium and
#                            Firefox; and clang-tidy and cppcheck, which start as soon as
#                            the g++ build is done and run beside the rest.
#   scripts/test.sh --quick  the check for every change: an incremental g++ build, the unit
#                            tests, and the installed program's real-window suites for the
#                            viewer's own behaviour (window, playback, keys, mouse, faults).
#
# Real-window tests start their own virtual display and window manager, and stop them.
# Each stage is timed; the times are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  "") quick=false ;;
  --quick) quick=true ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

stage_lines=()
# Runs "$@" as the stage named $1 and keeps its time for the table.
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "=== $name"
  "$@"
  stage_lines+=("$(printf '%-44s %4d:%02d' "$name" $(((SECONDS - start) / 60)) $(((SECONDS - start) % 60)))")
}

analysis_pid=
# clang-tidy and cppcheck take most of a processor for many minutes. At the idle
# scheduling class they use only the time that the real-window tests, Wine and the
# browser leave over, and give it up the moment a test's own processes want it, so
# that the viewer's pace under test is what it would be alone. They stay in this
# session: a session of their own would be a scheduling group of its own, given an
# equal share of the processors whatever its class. Job control gives them a process
# group, so that they can be stopped together.
start_static_analysis() {
  analysis_start=$SECONDS
  set -m
  chrt --idle 0 bash -c \
    'set -o pipefail; scripts/static-analysis.sh 2>&1 | sed -u "s/^/[static analysis] /"' &
  analysis_pid=$!
  set +m
}
finish_static_analysis() {
  echo "=== static analysis: waiting for clang-tidy and cppcheck"
  local status=0
  wait "$analysis_pid" || status=$?
  analysis_pid=
  stage_lines+=("$(printf '%-44s %4d:%02d' "clang-tidy, cppcheck (beside the rest)" \
    $(((SECONDS - analysis_start) / 60)) $(((SECONDS - analysis_start) % 60)))")
  [[ $status -eq 0 ]] || { echo "static analysis found faults (above, marked [static analysis])" >&2; return 1; }
}

# Runs "$@" with the static analysis held still. Even at the idle class it keeps the
# second processor busy, and a virtual machine's processors then get less of the real
# ones: a count in the browser, which can make up for a stall only inside the count,
# then lasts several per cent longer than it would on a machine doing nothing else.
# The page's pace is measured so, the way it runs for a user, and the analysis goes on
# afterwards.
# On a machine with many processors the analysis may be done by then, and its process
# group gone: that is no failure.
without_static_analysis() {
  local status=0
  [[ -z $analysis_pid ]] || kill -STOP -- "-$analysis_pid" 2>/dev/null || true
  "$@" || status=$?
  [[ -z $analysis_pid ]] || kill -CONT -- "-$analysis_pid" 2>/dev/null || true
  return "$status"
}

finish() {
  local status=$?
  # Nothing started here outlives the command; a held analysis must go on to take its end.
  if [[ -n $analysis_pid ]]; then
    kill -- "-$analysis_pid" 2>/dev/null || true
    kill -CONT -- "-$analysis_pid" 2>/dev/null || true
  fi
  echo
  echo "Stage                                        time (m:ss)"
  printf '%s\n' "${stage_lines[@]}"
  printf '%-44s %4d:%02d\n' "whole command" $((SECONDS / 60)) $((SECONDS % 60))
  [[ $status -eq 0 ]] || echo "FAILED (status $status)"
}
trap finish EXIT
trap 'exit 130' INT TERM

# Every stage runs as many tests at once as the machine has processors for: a real
# window or a browser holds two (REAL_WINDOW_PROCESSORS in CMakeLists.txt), so on two
# processors those run one at a time.
jobs=$(nproc)

build_and_configure() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$2"
}

if $quick; then
  scripts/install-deps.sh quick
  stage "g++ build (what the quick check runs)" build_and_configure ci quick
  stage "unit tests, real-window suites" ctest --preset quick --parallel "$jobs"
  exit 0
fi

scripts/install-deps.sh test

stage "g++ build" build_and_configure ci ci
start_static_analysis
stage "g++: unit, frame and packaging tests" ctest --preset ci --label-exclude e2e --parallel "$jobs"
scripts/muffin-schemas.sh build/ci/muffin-schemas
stage "g++: real-window suites, both programs" ctest --preset ci --label-regex e2e --parallel "$jobs"

# One clang build serves both clang's warnings check (every target, warnings as errors)
# and the sanitizers: any report fails.
stage "clang build (sanitizers)" build_and_configure asan asan
stage "clang: unit tests and fuzzer" ctest --preset asan --label-regex 'unit|fuzz' --parallel "$jobs"
stage "clang: one real-window run each" \
  ctest --preset asan --tests-regex 'DulvoKidneyTest\.PlaysTheFramesInOrderFromTheFirst'

# The Windows build: SDL2 and libjpeg-turbo for Windows are built once per user and kept
# in the library cache, the Wine prefixes in build/windows; then the program, its ZIP and
# the tests under Wine (the real-window ones on a private Xvfb).
stage "Windows libraries (once per user)" scripts/windows-deps.sh
stage "Windows build" build_and_configure windows windows
windows_tests() {
  ctest --preset windows --label-exclude e2e --parallel "$jobs"
  ctest --preset windows --label-regex e2e --parallel "$jobs"
  # The unit tests' Wine server is kept between tests; it goes with them.
  WINEPREFIX=$PWD/build/windows/wine wineserver -k || true
}
stage "Windows tests under Wine" windows_tests

# The page for the browser: libjpeg-turbo for WebAssembly is built once per user and kept
# in the library cache; then the page and its tests in headless Chromium and Firefox (their
# npm packages go to build/web; the web backend's unit tests ran with the others above).
stage "WebAssembly libjpeg-turbo (once per user)" scripts/web-deps.sh
stage "page build" build_and_configure web web
page_tests() {
  ctest --preset web --exclude-regex 'web\.(firefox\.)?pace' --parallel "$jobs"
  without_static_analysis ctest --preset web --tests-regex 'web\.(firefox\.)?pace'
}
stage "page tests in Chromium and Firefox" page_tests

finish_static_analysis
