#!/usr/bin/env bash
# The program and its Windows resource script carry version 1.00 (1.0.0.0 in numbers),
# in the forms a user sees and in numbers. The values are written out here, not taken
# from the build, so that a wrong version or a wrong way of showing it is caught.
# Usage: version_record_test.sh PROGRAM RESOURCE_SCRIPT PROJECT_NAME
set -euo pipefail
program=$1 script=$2 name=$3
record="$name FileVersion 1.00 ProductVersion 1.00 (1.0.0.0)"

found=$(strings -a "$program" | grep -F "$name FileVersion" || true)
[[ $found == "$record" ]] || { echo "in $program: '$found', expected '$record'" >&2; exit 1; }

required=(
  "FILEVERSION 1,0,0,0"
  "PRODUCTVERSION 1,0,0,0"
  'VALUE "FileVersion", "1.00"'
  'VALUE "ProductVersion", "1.00"'
  'ICON "'
)
for line in "${required[@]}"; do
  grep -qF -- "$line" "$script" || { echo "not in $script: $line" >&2; exit 1; }
done
echo "version record: $record"
