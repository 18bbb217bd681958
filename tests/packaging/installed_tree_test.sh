#!/usr/bin/env bash
# The staged install holds exactly the expected files, the program is executable, and
# the compressed files are compressed reproducibly: exactly what gzip -9n makes of their
# contents, with no name or time stamp that would change from one build to the next.
# Usage: installed_tree_test.sh STAGE_DIR APP_ID PNG_SIZE...
set -euo pipefail
source "$(dirname "$0")/expected_files.sh"
stage=$1/usr
shift
diff -u <(expected_files "$@") <(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[[ -x $stage/bin/dulvokidney ]] || { echo "bin/dulvokidney is not executable" >&2; exit 1; }
for file in "${compressed_files[@]}"; do
  cmp <(gzip -dc "$stage/$file" | gzip -9n) "$stage/$file" ||
    { echo "$file is not what gzip -9n makes of its contents" >&2; exit 1; }
done
echo "installed tree: $(find "$stage" -type f | wc -l) files as expected"
