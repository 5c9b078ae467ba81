#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# Runs the end-to-end test: the built program on a private X server with a small window manager,
# a temporary HOME and an accessibility bus, driven from outside by e2e_driver.py.
#
#   run-e2e.sh PROGRAM OUTPUT_DIR
#
# E2E_SCREEN (1920x1200), E2E_DPI (91), E2E_WM (evilwm or openbox) and E2E_DRIVER (e2e_driver.py)
# choose another screen, window manager or run.
set -euo pipefail
screen=${E2E_SCREEN:-1920x1200}
dpi=${E2E_DPI:-91}
wm=${E2E_WM:-evilwm}
driver=${E2E_DRIVER:-e2e_driver.py}
program=$(realpath "$1")
outdir=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$outdir"

work=$(mktemp -d)
pids=()
# Whether a process still runs; one that has ended but is not yet reaped (state Z) does not.
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]]
}

# The accessibility daemons that the session bus started for the run (the driver writes their
# pids): they are X clients too, and complain when the X server goes before them. They end with
# the session bus, or else when asked to; for up to two seconds each, they are waited for.
end_accessibility_daemons() {
  local pid waited
  [[ -f $work/accessibility.pids ]] || return 0
  while read -r pid; do
    running "$pid" || continue
    kill "$pid" 2>/dev/null || continue
    for ((waited = 0; waited < 200; waited++)); do
      running "$pid" || break
      sleep 0.01
    done
  done <"$work/accessibility.pids"
}

cleanup() {
  end_accessibility_daemons
  # The last started first: the window manager ends before the X server it is a client of.
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

coproc XVFB { exec Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp -noreset 2>/dev/null; }
pids+=("$XVFB_PID")
read -r display <&"${XVFB[0]}"
export DISPLAY=":$display"
# A fixed density, so the window's size is the same in every run: by default 91 dpi, the design
# density.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s' "$dpi")"

case $wm in
  # evilwm draws with a core X font; "fixed" is the one xfonts-base surely has.
  evilwm) evilwm -fn fixed >/dev/null 2>&1 & ;;
  openbox) openbox >/dev/null 2>&1 & ;;
  *) echo "unknown window manager $wm" >&2 && exit 2 ;;
esac
pids+=("$!")
# The window manager is ready once it has announced itself on the root window.
for ((waited = 0; waited < 500; waited++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.01
done

export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME/.local/share" "$HOME/.config/gtk-2.0" "$HOME/stubs"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
printf '[Filechooser Settings]\nLocationMode=filename-entry\nStartupMode=cwd\n' \
  >"$HOME/.config/gtk-2.0/gtkfilechooser.ini"
export PATH="$HOME/stubs:$HOME/bin:/usr/local/bin:/usr/bin:/bin"
# The driver's modules are imported from the source tree, which must not gain a __pycache__.
export PYTHONDONTWRITEBYTECODE=1
export TANDREL_PROGRAM="$program" TANDREL_OUTDIR="$outdir" TANDREL_E2E_DIR="$here" TANDREL_WORK="$work"
cd "$work"
dbus-run-session -- /usr/bin/python3 "$here/$driver"
