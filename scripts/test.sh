#!/usr/bin/env bash
# Builds everything with g++ and clang (warnings are errors) and runs every test.
# Real-window tests start their own virtual display and window manager, and stop them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

cmake --preset ci
cmake --build --preset ci
# The viewer keeps one processor busy by design, so real-window tests run one at a time.
ctest --preset ci --label-exclude e2e --parallel 2
ctest --preset ci --label-regex e2e

# clang must build the same sources warning-free, and its build must pass the same unit tests.
cmake --preset clang
cmake --build --preset clang
ctest --preset clang --label-regex unit --parallel 2
