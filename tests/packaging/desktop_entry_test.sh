#!/usr/bin/env bash
# The desktop entry is valid and points at what was installed: the program it runs, the
# icon it shows and the window class the program's window really has.
# Usage: desktop_entry_test.sh STAGE_DIR APP_ID
set -euo pipefail
stage=$1/usr
entry=$stage/share/applications/$2.desktop
desktop-file-validate "$entry"

field() { sed -n "s/^$1=//p" "$entry"; }
failures=0
check() {
  if [[ $2 != "$3" ]]; then
    echo "$1: got '$2', expected '$3'" >&2
    failures=$((failures + 1))
  fi
}
exec_name=$(field Exec)
check Exec "$exec_name" dulvokidney
[[ -x $stage/bin/$exec_name ]] || { echo "Exec=$exec_name is not in bin/" >&2; failures=$((failures + 1)); }
icon=$(field Icon)
for picture in "$stage/share/icons/hicolor/48x48/apps/$icon.png" \
               "$stage/share/icons/hicolor/scalable/apps/$icon.svg"; do
  [[ -f $picture ]] || { echo "Icon=$icon: no $picture" >&2; failures=$((failures + 1)); }
done
# The window class (WM_CLASS) is the program's name.
check StartupWMClass "$(field StartupWMClass)" "$exec_name"
exit $((failures > 0))
