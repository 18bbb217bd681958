#!/usr/bin/env bash
# The manual page formats without warnings and covers every control of the window.
# Usage: man_page_test.sh STAGE_DIR DISPLAY_VERSION
set -euo pipefail
page=$1/usr/share/man/man6/dulvokidney.6.gz
version=$2
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || { echo "$warnings" >&2; exit 1; }
# Plain ASCII on one line, with single spaces: wrapping and justification vary.
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E ascii -l "$page" 2>/dev/null | col -bx | tr -s ' \n' '  ')

# One line per thing the page must say: a pattern for grep -E on the formatted text.
required=(
  ' \+ or , Play forwards\.'
  ' - Play backwards\.'
  ' / Pause; while paused, step one frame back\.'
  ' \*, space bar or \. Pause; while paused, step one frame forward\.'
  'fastest near the top or left edge.*slowest at its bottom right'
  'Toggles scrub mode'
  'moving the pointer down steps one frame forward'
  'moving it up steps one frame back'
  'Leaving scrub mode resumes play as it was'
  ' Double-click or Esc Quit\.'
  " The window's close box Quit\."
  'One step of that count lasts one microsecond'
  '1 second at start-up'
  "DulvoKidney $version"
)
missing=0
for pattern in "${required[@]}"; do
  grep -Eq -- "$pattern" <<<"$text" || { echo "not in the manual page: $pattern" >&2; missing=1; }
done
exit $missing
