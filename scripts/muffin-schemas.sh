#!/usr/bin/env bash
# Compiles the settings schemas that muffin (Cinnamon's window manager) reads but only
# the whole Cinnamon desktop installs, those of cinnamon-settings-daemon, into FOLDER,
# for the real-window tests that run muffin with GSETTINGS_SCHEMA_DIR=FOLDER. The
# package is downloaded, not installed: nothing outside FOLDER changes. A later run
# finds FOLDER ready and does nothing.
# Usage: scripts/muffin-schemas.sh FOLDER
set -euo pipefail

folder=${1:?usage: $0 FOLDER}
[[ -f $folder/gschemas.compiled ]] && exit 0

download=$(mktemp -d)
trap 'rm -rf "$download"' EXIT
fetch() { (cd "$download" && apt-get download -qq cinnamon-settings-daemon 2>/dev/null); }
if ! fetch; then
  # A fresh machine may have no package lists yet.
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  fetch
fi
dpkg-deb -x "$download"/cinnamon-settings-daemon_*.deb "$download/tree"
mkdir -p "$folder"
cp "$download"/tree/usr/share/glib-2.0/schemas/*.xml "$folder/"
glib-compile-schemas "$folder"
