#!/usr/bin/env bash
# The staged install holds exactly the expected files, and the program is executable.
# Usage: installed_tree_test.sh STAGE_DIR APP_ID PNG_SIZE...
set -euo pipefail
source "$(dirname "$0")/expected_files.sh"
stage=$1/usr
shift
diff -u <(expected_files "$@") <(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[[ -x $stage/bin/dulvokidney ]] || { echo "bin/dulvokidney is not executable" >&2; exit 1; }
echo "installed tree: $(find "$stage" -type f | wc -l) files as expected"
