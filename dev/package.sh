#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# Builds the Debian package from a copy of the source tree in build-deb/ (or $DEB_DIR), so
# dpkg-buildpackage leaves its files there and not beside the source tree, and checks it with
# lintian. With --install it then installs the package with apt-get, runs the installed
# tandrelui --version, and removes the package again if it had not been installed before.
#
#   dev/package.sh [--install]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${DEB_DIR:-$top/build-deb}
install=0
case ${1:-} in
  "") ;;
  --install) install=1 ;;
  *)
    echo "usage: dev/package.sh [--install]" >&2
    exit 2
    ;;
esac
"$top/dev/ensure-packages.sh"

version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
src=$out/tandrelui-$version
rm -rf "$out"
mkdir -p "$src"
tar -C "$top" --exclude='./build' --exclude='./build-*' --exclude='./.git' -c . | tar -C "$src" -x
(cd "$src" && dpkg-buildpackage -us -uc -b)

changes=$(echo "$out"/tandrelui_"$version"_*.changes)
deb=$(echo "$out"/tandrelui_"$version"_*.deb)
echo "== lintian"
lintian --fail-on error,warning --info --pedantic "$changes"
echo "built: $deb"

((install)) || exit 0
sudo=()
((EUID == 0)) || sudo=(sudo)
installed_before=$(dpkg-query -W -f='${Status}' tandrelui 2>/dev/null || true)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get install -y -q --no-install-recommends "$deb"
echo "== /usr/bin/tandrelui --version"
/usr/bin/tandrelui --version
if [[ $installed_before != "install ok installed" ]]; then
  "${sudo[@]}" dpkg --purge tandrelui >/dev/null
fi
