#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# Installs the build into a scratch folder and checks what landed there: the program, a desktop
# entry that desktop-file-validate accepts, the icon the entry names at every hicolor size, the
# man page, AppStream metainfo that appstreamcli accepts, and the documentation.
#
#   install-check.sh BUILD_DIR
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
share=$dest/usr/share
test -x "$dest/usr/bin/tandrelui"
desktop-file-validate "$share/applications/tandrelui.desktop"
icon=$(sed -n 's/^Icon=//p' "$share/applications/tandrelui.desktop")
test -s "$share/icons/hicolor/scalable/apps/$icon.svg"
for size in 16 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x$size/apps/$icon.png
  # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  if [[ $width != "$size" || $height != "$size" ]]; then
    echo "$png is ${width}x$height" >&2
    exit 1
  fi
done
# man reports what groff finds wrong in the page on standard error.
problems=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/tandrelui.1" 2>&1 >/dev/null)
if [[ -n $problems ]]; then
  echo "$problems" >&2
  exit 1
fi
metainfo=("$share"/metainfo/*.metainfo.xml)
# The screenshot and the home page are on the web: checked without the network here.
appstreamcli validate --no-net "${metainfo[@]}"
grep -q "<launchable type=\"desktop-id\">tandrelui.desktop</launchable>" "${metainfo[@]}"
test -s "$share/doc/tandrelui/README.md"
test -s "$share/doc/tandrelui/COPYING"
echo "installed: tandrelui, tandrelui.desktop, $icon.svg, $icon.png in six sizes, the man page," \
  "$(basename "${metainfo[0]}"), README.md, COPYING"
