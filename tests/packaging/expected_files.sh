# Prints, sorted, the files a viewer install puts under its prefix.
# Usage: expected_files APP_ID PNG_SIZE...
# Gzip-compressed files, as Debian wants the manual page and the changelog.
compressed_files=(share/man/man6/dulvokidney.6.gz share/doc/dulvokidney/changelog.Debian.gz)
expected_files() {
  local app_id=$1
  shift
  {
    echo bin/dulvokidney
    echo "share/applications/$app_id.desktop"
    echo "share/metainfo/$app_id.metainfo.xml"
    printf '%s\n' "${compressed_files[@]}"
    echo share/doc/dulvokidney/copyright
    echo share/lintian/overrides/dulvokidney
    echo share/icons/hicolor/scalable/apps/dulvokidney.svg
    local size
    for size in "$@"; do echo "share/icons/hicolor/${size}x${size}/apps/dulvokidney.png"; done
  } | LC_ALL=C sort
}
