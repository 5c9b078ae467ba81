#!/bin/bash
# Runs the end-to-end test: the built program on a private X server with a small window manager,
# a temporary HOME and an accessibility bus, driven from outside by e2e_driver.py.
#
#   run-e2e.sh PROGRAM OUTPUT_DIR
set -euo pipefail
program=$(realpath "$1")
outdir=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$outdir"

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp -noreset 2>/dev/null; }
pids+=("$XVFB_PID")
read -r display <&"${XVFB[0]}"
export DISPLAY=":$display"
# A fixed density, so the window's size is the same in every run: 91 dpi, the design density.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t91')"

# evilwm draws with a core X font; "fixed" is the one xfonts-base surely has.
evilwm -fn fixed >/dev/null 2>&1 &
pids+=("$!")

export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME/.local/share" "$HOME/.config/gtk-2.0" "$HOME/stubs"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
printf '[Filechooser Settings]\nLocationMode=filename-entry\nStartupMode=cwd\n' \
  >"$HOME/.config/gtk-2.0/gtkfilechooser.ini"
export PATH="$HOME/stubs:$HOME/bin:/usr/local/bin:/usr/bin:/bin"
export TANDREL_PROGRAM="$program" TANDREL_OUTDIR="$outdir" TANDREL_E2E_DIR="$here"
cd "$work"
dbus-run-session -- /usr/bin/python3 "$here/e2e_driver.py"
