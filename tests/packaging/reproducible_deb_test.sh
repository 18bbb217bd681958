#!/usr/bin/env bash
# Builds the Debian package twice from two copies of the sources, in two folders, with a
# different time zone, locale, umask, home folder and user name, and checks that the two
# packages are the same bytes. Where they are not, diffoscope shows what differs.
# The release's other artifacts are checked the same way by scripts/release.sh --check.
# Usage: reproducible_deb_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2

fail() { echo "$*" >&2; exit 1; }
# One time for both builds, the commit's where there is one.
epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || echo 1765670400)

rm -rf "$work"
# copy DESTINATION: the sources as they are now, without build folders or git's store.
copy() {
  mkdir -p "$1"
  tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$1" -xf -
}
# build SOURCE HOME USER TZ LOCALE UMASK: configures, builds what the package holds, packs.
build() {
  local source=$1 home=$2 user=$3 zone=$4 locale=$5 mask=$6
  mkdir -p "$home"
  (
    umask "$mask"
    export HOME=$home USER=$user LOGNAME=$user TZ=$zone LC_ALL=$locale SOURCE_DATE_EPOCH=$epoch
    cmake -S "$source" -B "$source/build/deb" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER=g++ -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
    cmake --build "$source/build/deb" -j "$(nproc)" \
      --target dulvokidney dulvokidney_icons dulvokidney_gzipped_docs
    "$source/scripts/lib/pack-deb.sh" "$source/build/deb"
  ) > "$source.log" 2>&1 || { tail -n 30 "$source.log" >&2; fail "the build in $source failed"; }
}

first=$work/first/dulvokidney
second=$work/second/elsewhere/deeper/dulvokidney-copy
copy "$first"
copy "$second"
build "$first" "$work/home-first" builder-one UTC C 022
build "$second" "$work/home-second" release-two Pacific/Kiritimati C.UTF-8 077

debs_first=("$first"/build/deb/*.deb)
debs_second=("$second"/build/deb/*.deb)
[[ ${#debs_first[@]} -eq 1 && -f ${debs_first[0]} ]] || fail "the first build made no one package"
[[ ${#debs_second[@]} -eq 1 && -f ${debs_second[0]} ]] || fail "the second build made no one package"
[[ $(basename "${debs_first[0]}") == "$(basename "${debs_second[0]}")" ]] ||
  fail "the two builds named their packages differently"
if ! cmp "${debs_first[0]}" "${debs_second[0]}"; then
  diffoscope --text - "${debs_first[0]}" "${debs_second[0]}" | head -n 200 >&2 || true
  fail "the two builds of $(basename "${debs_first[0]}") differ"
fi
echo "both builds made the same $(basename "${debs_first[0]}"): $(sha256sum < "${debs_first[0]}" | cut -d' ' -f1)"
