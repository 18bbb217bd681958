# Prints, sorted, the files a viewer install puts under its prefix.
# Usage: expected_files APP_ID PNG_SIZE...
expected_files() {
  local app_id=$1
  shift
  {
    echo bin/dulvokidney
    echo "share/applications/$app_id.desktop"
    echo "share/metainfo/$app_id.metainfo.xml"
    echo share/man/man6/dulvokidney.6
    echo share/icons/hicolor/scalable/apps/dulvokidney.svg
    local size
    for size in "$@"; do echo "share/icons/hicolor/${size}x${size}/apps/dulvokidney.png"; done
  } | LC_ALL=C sort
}
