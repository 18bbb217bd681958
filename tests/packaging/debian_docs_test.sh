#!/usr/bin/env bash
# The copyright file is in Debian's machine-readable format and says what LICENSE says:
# the same notice, and the licence text word for word. The changelog's newest entry is
# this very package: its version and revision, its release date and its maintainer.
# Usage: debian_docs_test.sh STAGE_DIR LICENSE_FILE DISPLAY_VERSION REVISION RELEASE_DATE MAINTAINER
set -euo pipefail
doc=$1/usr/share/doc/dulvokidney
license_file=$2 version=$3 revision=$4 release_date=$5 maintainer=$6
copyright=$doc/copyright
failures=0
fail() { echo "$*" >&2; failures=$((failures + 1)); }

[[ $(head -n 1 "$copyright") == 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ]] ||
  fail "copyright: the first line is not the machine-readable format's Format field"
# The files paragraph covers everything under one licence, which has its own paragraph.
files_paragraph=$(awk -v RS= '/^Files: \*\n/' "$copyright")
[[ -n $files_paragraph ]] || fail "copyright: no 'Files: *' paragraph"
license_name=$(sed -n 's/^License: *//p' <<<"$files_paragraph")
notice=$(sed -n 's/^Copyright: *//p' <<<"$files_paragraph")
expected_notice=$(sed -n 's/^Copyright (c) //p' "$license_file")
[[ $notice == "$expected_notice" ]] ||
  fail "copyright: notice '$notice', LICENSE says '$expected_notice'"
# A stand-alone License paragraph: the name line, then the text indented by one space,
# with " ." for an empty line.
license_paragraph=$(awk -v RS= -v name="$license_name" '$0 ~ "^License: " name "\n"' "$copyright")
[[ -n $license_name && -n $license_paragraph ]] ||
  fail "copyright: no License paragraph with the text of '$license_name'"
text=$(tail -n +2 <<<"$license_paragraph" | sed 's/^ //; s/^\.$//')
expected_text=$(sed -n '/^Permission is hereby granted/,$p' "$license_file")
[[ -n $expected_text ]] || fail "LICENSE has no permission notice"
diff -u <(echo "$expected_text") <(echo "$text") >&2 ||
  fail "copyright: the licence text is not LICENSE's"
# Every line but the first of a paragraph is a field or a continuation line.
stray=$(grep -nvE '^([A-Za-z-]+:( |$)| .|$)' "$copyright" || true)
[[ -z $stray ]] || fail "copyright: lines that are neither fields nor continuations: $stray"

# dpkg-parsechangelog reads a named file more than once, so the text goes in on stdin.
changelog() { gzip -dc "$doc/changelog.Debian.gz" | dpkg-parsechangelog -l - -S "$1"; }
[[ $(changelog Source) == dulvokidney ]] || fail "changelog: source '$(changelog Source)'"
[[ $(changelog Version) == "$version-$revision" ]] ||
  fail "changelog: newest entry is $(changelog Version), the package is $version-$revision"
[[ $(changelog Maintainer) == "$maintainer" ]] ||
  fail "changelog: newest entry by '$(changelog Maintainer)', the maintainer is '$maintainer'"
entry_date=$(date -u -d "@$(changelog Timestamp)" +%F)
[[ $entry_date == "$release_date" ]] ||
  fail "changelog: newest entry dated $entry_date, the release is dated $release_date"
exit $((failures > 0))
