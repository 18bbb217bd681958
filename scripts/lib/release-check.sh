#!/usr/bin/env bash
# scripts/release.sh --check: builds the release of the current commit twice, each from a
# copy of the commit of its own (git archive) in a folder of its own, under different
# conditions, and compares every artifact byte for byte. Where two differ, diffoscope
# writes what differs to build/release-check/<artifact>.diffoscope.txt.
#
# The two builds differ in: folder (and its depth), time zone (UTC against UTC+14),
# locale (C against C.UTF-8), umask (022 against 077), home folder and user name (USER,
# LOGNAME), and time of day (the second starts when the first has ended). Both take
# SOURCE_DATE_EPOCH from the commit (and the libraries' from their scripts' last change).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/build/release-check

fail() { echo "$0: $*" >&2; exit 1; }
commit=$(git -C "$root" rev-parse --verify HEAD 2>/dev/null) ||
  fail "this is not a git clone: the check builds a commit, and there is none here"
epoch=$(git -C "$root" log -1 --format=%ct "$commit")
libraries_epoch=$(git -C "$root" log -1 --format=%ct "$commit" -- scripts/windows-deps.sh \
  scripts/web-deps.sh scripts/lib/debian-source.sh)
[[ -z $(git -C "$root" status --porcelain --untracked-files=no) ]] ||
  echo "Note: the check builds commit ${commit:0:12}; changes not committed are left out."

"$root/scripts/install-deps.sh" release

rm -rf "$check"
first=$check/first/dulvokidney
second=$check/second/a/deeper/folder/dulvokidney-$commit
mkdir -p "$first" "$second" "$check/home-first" "$check/home-second"
git -C "$root" archive --format=tar "$commit" | tar -x -C "$first"
git -C "$root" archive --format=tar "$commit" | tar -x -C "$second"

# build SOURCE HOME USER TZ LOCALE UMASK LOG
build() {
  local source=$1 home=$2 user=$3 zone=$4 locale=$5 mask=$6 log=$7
  echo "=== Building in $source (TZ=$zone, LC_ALL=$locale, umask $mask, USER=$user), log: $log"
  if ! (umask "$mask" && cd "$source" &&
        env HOME="$home" USER="$user" LOGNAME="$user" TZ="$zone" LC_ALL="$locale" LANG="$locale" \
          SOURCE_DATE_EPOCH="$epoch" LIBRARIES_SOURCE_DATE_EPOCH="$libraries_epoch" \
          scripts/release.sh) > "$log" 2>&1; then
    tail -n 30 "$log" >&2
    fail "the build in $source failed (its log: $log)"
  fi
}
build "$first" "$check/home-first" builder-one UTC C 022 "$check/first.log"
build "$second" "$check/home-second" release-two Pacific/Kiritimati C.UTF-8 077 "$check/second.log"

mapfile -t artifacts < <(cd "$first/build/release" && find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
[[ ${#artifacts[@]} -gt 0 ]] || fail "the first build left nothing in $first/build/release"
different=0
echo
echo "Commit ${commit:0:12}, SOURCE_DATE_EPOCH=$epoch:"
for name in "${artifacts[@]}"; do
  a=$first/build/release/$name b=$second/build/release/$name
  if [[ ! -f $b ]]; then
    echo "  MISSING    $name (the second build did not make it)"
    different=$((different + 1))
  elif cmp -s "$a" "$b"; then
    echo "  identical  $name  $(sha256sum < "$a" | cut -d' ' -f1)"
  else
    report=$check/$name.diffoscope.txt
    diffoscope --text "$report" "$a" "$b" > /dev/null 2>&1 || true
    echo "  DIFFERENT  $name (diffoscope: $report)"
    different=$((different + 1))
  fi
done
[[ $different -eq 0 ]] || fail "$different of ${#artifacts[@]} artifacts differ between the two builds"
echo "Every artifact is identical in the two builds."
