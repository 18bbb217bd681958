#!/usr/bin/env bash
# clang-tidy and cppcheck over the project's own sources, with the checked-in settings
# (.clang-tidy, .cppcheck-suppressions). Needs a configured build/ci for its compile
# commands. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."

compile_db=build/ci
# The Windows-only sources have no entry in the Linux build's compile commands (they
# include the Windows API), so they are left to the mingw-w64 build's warnings; the web
# backend's link to the browser (Emscripten's macros) is left to em++'s.
sources=$(git ls-files '*.cpp' | grep -v -e '^tests/fuzz/' -e '^tests/windows/' -e '/windows_[^/]*\.cpp$' \
  -e '^viewer/runtime/web/page_link\.cpp$')

echo "clang-tidy: $(wc -w <<<"$sources") files"
# shellcheck disable=SC2086
xargs -P "$(nproc)" -n 4 clang-tidy-14 -p "$compile_db" --quiet <<<"$sources" 2>/dev/null

echo "cppcheck"
# shellcheck disable=SC2086
cppcheck --quiet --error-exitcode=1 --std=c++20 --language=c++ --inline-suppr \
  --enable=warning,performance,portability --library=googletest \
  --suppressions-list=.cppcheck-suppressions \
  -I . $sources
