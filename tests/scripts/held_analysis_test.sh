#!/usr/bin/env bash
# The test command holds its static analysis still while the page's pace is measured,
# and ends it on its way out. On a machine with many processors the analysis can be
# done by then: holding it, continuing it and ending it must still succeed, and the
# stage table must still be printed. Runs the command's own functions, taken from it.
# Usage: held_analysis_test.sh TEST_SCRIPT
set -euo pipefail
script=$1
output=$(bash -c '
  set -euo pipefail
  eval "$(sed -n "/^without_static_analysis() {/,/^}/p" "$1")"
  eval "$(sed -n "/^finish() {/,/^}/p" "$1")"
  stage_lines=("a stage")
  set -m
  bash -c "exit 0" &
  analysis_pid=$!
  set +m
  wait "$analysis_pid"
  trap finish EXIT
  without_static_analysis true
  echo "the pace was measured"
' held "$script" 2>&1) || { echo "the command failed: $output" >&2; exit 1; }
grep -q "the pace was measured" <<<"$output" || { echo "the command stopped early: $output" >&2; exit 1; }
grep -q "^whole command" <<<"$output" || { echo "no stage table: $output" >&2; exit 1; }
echo "a finished analysis is held, continued and ended without a failure"
