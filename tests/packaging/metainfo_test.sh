#!/usr/bin/env bash
# The AppStream record is valid, names the installed desktop entry and carries this version.
# Usage: metainfo_test.sh STAGE_DIR APP_ID DISPLAY_VERSION
set -euo pipefail
stage=$1/usr app_id=$2 version=$3
record=$stage/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$record"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$record")
[[ -f $stage/share/applications/$launchable ]] || { echo "launchable $launchable is not installed" >&2; exit 1; }
grep -q "<release version=\"$version\"" "$record" || { echo "no release $version" >&2; exit 1; }
for element in '<caption>' '<content_rating type="oars-1.1"' '<project_license>'; do
  grep -qF "$element" "$record" || { echo "missing $element" >&2; exit 1; }
done
