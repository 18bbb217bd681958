#!/usr/bin/env bash
# The program and its Windows resource script carry the CMake project version, in the
# forms a user sees ("1.00" for 1.0.0.0) and in numbers.
# Usage: version_record_test.sh PROGRAM RESOURCE_SCRIPT PROJECT_NAME PROJECT_VERSION
set -euo pipefail
program=$1 script=$2 name=$3 version=$4
IFS=. read -r major minor patch tweak <<<"$version"
shown=$(printf '%d.%02d' "$major" "$minor")
record="$name FileVersion $shown ProductVersion $shown ($version)"

found=$(strings -a "$program" | grep -F "$name FileVersion" || true)
[[ $found == "$record" ]] || { echo "in $program: '$found', expected '$record'" >&2; exit 1; }

numbers="$major,$minor,${patch:-0},${tweak:-0}"
required=(
  "FILEVERSION $numbers"
  "PRODUCTVERSION $numbers"
  "VALUE \"FileVersion\", \"$shown\""
  "VALUE \"ProductVersion\", \"$shown\""
  'ICON "'
)
for line in "${required[@]}"; do
  grep -qF -- "$line" "$script" || { echo "not in $script: $line" >&2; exit 1; }
done
echo "version record: $record"
