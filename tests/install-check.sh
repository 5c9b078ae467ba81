#!/bin/bash
# Installs the build into a scratch folder and checks what landed there: the program, a desktop
# entry that desktop-file-validate accepts, and the icon the entry names.
#
#   install-check.sh BUILD_DIR
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
test -x "$dest/usr/bin/tandrelui"
desktop-file-validate "$dest/usr/share/applications/tandrelui.desktop"
icon=$(sed -n 's/^Icon=//p' "$dest/usr/share/applications/tandrelui.desktop")
test -s "$dest/usr/share/icons/hicolor/scalable/apps/$icon.svg"
echo "installed: tandrelui, tandrelui.desktop, $icon.svg"
