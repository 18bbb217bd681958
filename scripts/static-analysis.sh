#!/usr/bin/env bash
# clang-tidy and cppcheck over the project's own sources, with the checked-in settings
# (.clang-tidy, .cppcheck-suppressions). Needs a built build/ci for its compile commands
# and generated sources. Any finding fails; findings are printed as each file is done.
set -euo pipefail
cd "$(dirname "$0")/.."

compile_db=build/ci
# The Windows-only sources have no entry in the Linux build's compile commands (they
# include the Windows API), so they are left to the mingw-w64 build's warnings; the web
# backend's link to the browser (Emscripten's macros) is left to em++'s.
sources=$(git ls-files '*.cpp' | grep -v -e '^tests/fuzz/' -e '^tests/windows/' -e '/windows_[^/]*\.cpp$' \
  -e '^viewer/runtime/web/page_link\.cpp$')

# A source built into several programs (main.cpp into each viewer, a probe into each
# backend) has a compile command for each, and clang-tidy would analyse it once per
# command: the same flags but the output, so one is kept.
tidy_db=$compile_db/tidy
mkdir -p "$tidy_db"
python3 - "$compile_db/compile_commands.json" "$tidy_db/compile_commands.json" <<'EOF'
import json, sys
seen, kept = set(), []
for entry in json.load(open(sys.argv[1])):
    if entry["file"] not in seen:
        seen.add(entry["file"])
        kept.append(entry)
json.dump(kept, open(sys.argv[2], "w"), indent=1)
EOF

echo "clang-tidy: $(wc -w <<<"$sources") files"
# The slowest files (the test suites) go first, so that the last file to finish is a
# short one and both processors stay busy to the end.
ordered=$(for file in $sources; do echo "$(wc -c <"$file") $file"; done | sort -rn | cut -d' ' -f2)
# shellcheck disable=SC2086
xargs -P "$(nproc)" -n 1 clang-tidy-14 -p "$tidy_db" --quiet <<<"$ordered" 2>/dev/null

echo "cppcheck"
# On both processors; its build folder keeps the whole-program checks that a parallel
# run would otherwise leave out.
mkdir -p "$compile_db/cppcheck"
# shellcheck disable=SC2086
cppcheck --quiet --error-exitcode=1 --std=c++20 --language=c++ --inline-suppr \
  --enable=warning,performance,portability --library=googletest \
  --suppressions-list=.cppcheck-suppressions -j "$(nproc)" \
  --cppcheck-build-dir="$compile_db/cppcheck" -I . $sources
