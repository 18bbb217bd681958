#!/usr/bin/env bash
# The Windows installer under Wine, on a private Xvfb, in a Wine prefix made anew: a
# silent per-user install (msiexec /i /qn), the program, its licence texts, the
# Start-menu shortcut with the icon and the entry in the installed programs where a user
# finds them; the program run from where it was installed, played and ended with Esc;
# then a silent uninstall (msiexec /x /qn), after which no file and no registry entry of
# it is left.
# Usage: installer_test.sh WINE_RUN PREFIX INSTALLER.msi WINDOW_PROBE.exe FRAMES_DIR ICON.ico VERSION
set -euo pipefail
wine_run=$1 prefix=$2 msi=$3 probe=$4 frames=$5 icon=$6 version=$7

source "$(dirname "$0")/../../scripts/lib/virtual-display.sh"
wineserver=$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver
[[ -x $wineserver ]] || wineserver=wineserver
cleanup() {
  WINEPREFIX=$prefix "$wineserver" -k 2> /dev/null || true
  stop_started
}
trap cleanup EXIT
# Wine would add the shortcut to the host's own menus too; the test looks at Windows' side.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
wine() { "$wine_run" --prefix="$prefix" "$@"; }
# Wine keeps the registry in memory and writes its files when its server ends.
stop_wine() { WINEPREFIX=$prefix "$wineserver" -k 2> /dev/null || true; sleep 1; }

failures=0
pass() { echo "ok: $1"; }
fault() { echo "FAILED: $1" >&2; failures=$((failures + 1)); }
# check DESCRIPTION COMMAND...: runs the command and counts a failure if it fails.
check() { if "${@:2}" > /dev/null 2>&1; then pass "$1"; else fault "$1"; fi; }

# What the installer says of itself, read from its tables by msitools rather than Wine.
product_code=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }')
[[ $product_code =~ ^\{[0-9A-F-]{36}\}$ ]] || { echo "no product code in $msi" >&2; exit 1; }
word_count=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
check "the installer asks for no administrator rights (word count $word_count has bit 8)" \
  test $((word_count & 8)) -eq 8
check "the installer does not install for all users (no ALLUSERS)" \
  bash -c "! msiinfo export '$msi' Property | grep -q '^ALLUSERS'"

start_xvfb
stop_wine
rm -rf "$prefix"
wine cmd /c exit 0 > /dev/null 2>&1
stop_wine
users=("$prefix"/drive_c/users/*)
user=
for folder in "${users[@]}"; do [[ $(basename "$folder") != Public ]] && user=$(basename "$folder"); done
[[ -n $user ]] || { echo "Wine made no user folder in $prefix" >&2; exit 1; }
home=$prefix/drive_c/users/$user
snapshot() { (cd "$prefix/drive_c" && find . | LC_ALL=C sort); }
before=$(snapshot)

msi_path="Z:${msi//\//\\}"
check "msiexec /i installs it silently" wine msiexec /i "$msi_path" /qn

installed=$home/AppData/Local/Programs/DulvoKidney
check "the program is in %LOCALAPPDATA%\\Programs\\DulvoKidney" test -f "$installed/dulvokidney.exe"
zip=$(compgen -G "$(dirname "$msi")/*.zip" | head -n1 || true)
check "it is the program of the ZIP beside the installer" \
  bash -c "unzip -p '$zip' dulvokidney.exe | cmp -s - '$installed/dulvokidney.exe'"
for licence in dulvokidney SDL2 libjpeg-turbo gcc-runtime mingw-w64-runtime; do
  check "the licence text licences\\$licence.txt is beside it" test -s "$installed/licences/$licence.txt"
done

link="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/DulvoKidney.lnk"
windows_exe="C:\\users\\$user\\AppData\\Local\\Programs\\DulvoKidney\\dulvokidney.exe"
check "the Start menu has a DulvoKidney shortcut" test -f "$link"
# A shortcut holds its paths in ANSI and in UTF-16 text.
link_text=$({ strings -a "$link"; strings -a -e l "$link"; } 2> /dev/null || true)
check "the shortcut starts the installed program" grep -qxF "$windows_exe" <<< "$link_text"
link_icon=$(grep -io 'C:.*\.ico$' <<< "$link_text" | head -n1 || true)
link_icon_file=${link_icon#C:\\}
link_icon_file=$prefix/drive_c/${link_icon_file//\\//}
check "the shortcut carries the program's icon ($link_icon)" cmp -s "$link_icon_file" "$icon"

entry=
for hive in HKCU HKLM; do
  key="$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
  if wine reg query "$key" > /dev/null 2>&1; then entry=$(wine reg query "$key" | tr -d '\r'); fi
done
value() { awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' <<< "$entry"; }
check "the installed programs list it as DulvoKidney" test "$(value DisplayName)" = DulvoKidney
check "with the version $version" test "$(value DisplayVersion)" = "$version"
check "by The DulvoKidney developers" test "$(value Publisher)" = "The DulvoKidney developers"
check "and it is removed by msiexec /x" \
  bash -c "grep -qi 'MsiExec.exe /X$product_code' <<< '$(value UninstallString)'"

# The program from where it was installed: its window, five frames in order, Esc.
if wine "$probe" "$windows_exe" "$frames" esc; then
  pass "the installed program plays and ends on Esc"
else
  fault "the installed program plays and ends on Esc"
fi

check "msiexec /x removes it silently" wine msiexec /x "$msi_path" /qn
stop_wine
# Windows Installer keeps its own cache folders, emptied, as Windows does.
left=$(diff <(echo "$before") <(snapshot) | sed -n 's/^> //p' |
  grep -vxF -e "./users/$user/AppData/Roaming/Microsoft/Installer" -e ./windows/Installer || true)
if [[ -z $left ]]; then pass "no file or folder of it is left"; else fault "left behind: $left"; fi
registry=$(grep -il -e dulvokidney -e "${product_code//[\{\}]/}" "$prefix"/*.reg || true)
if [[ -z $registry ]]; then
  pass "no registry entry of it is left"
else
  fault "the registry still names it: $(grep -i -e dulvokidney -e "${product_code//[\{\}]/}" "$prefix"/*.reg | head -n 5)"
fi

[[ $failures -eq 0 ]] || { echo "$failures checks failed" >&2; exit 1; }
echo "all checks passed"
