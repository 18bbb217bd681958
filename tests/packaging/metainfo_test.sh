#!/usr/bin/env bash
# The AppStream record is valid, names the installed desktop entry, carries this version
# and states the licence of LICENSE, for the program and for the record itself.
# Usage: metainfo_test.sh STAGE_DIR APP_ID DISPLAY_VERSION LICENSE_FILE
set -euo pipefail
stage=$1/usr app_id=$2 version=$3 license_file=$4
record=$stage/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$record"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$record")
[[ -f $stage/share/applications/$launchable ]] || { echo "launchable $launchable is not installed" >&2; exit 1; }
grep -q "<release version=\"$version\"" "$record" || { echo "no release $version" >&2; exit 1; }
for element in '<caption>' '<content_rating type="oars-1.1"' '<project_license>'; do
  grep -qF "$element" "$record" || { echo "missing $element" >&2; exit 1; }
done

# LICENSE names its licence on its first line; the record gives it by its SPDX name.
case $(head -n 1 "$license_file") in
  'MIT License') spdx=MIT ;;
  *) echo "$license_file: no SPDX name known for '$(head -n 1 "$license_file")'" >&2; exit 1 ;;
esac
for element in project_license metadata_license; do
  value=$(sed -n "s:.*<$element>\(.*\)</$element>.*:\1:p" "$record")
  [[ $value == "$spdx" ]] || { echo "$element is '$value', LICENSE is $spdx" >&2; exit 1; }
done
