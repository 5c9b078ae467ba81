#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# Builds tandrelUI (optimised, with debug information: the build's default) and runs every
# benchmark in bench/, the start-up one on a private Xvfb server at the design density of 91 dpi,
# first without a window manager and then under evilwm, which it starts itself.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/dev/build.sh"
build=${BUILD_DIR:-$top/build}
bench=$build/bench

coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp -noreset 2>/dev/null; }
# shellcheck disable=SC2153 # XVFB_PID is set by coproc
xvfb_pid=$XVFB_PID
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
read -r display <&"${XVFB[0]}"
export DISPLAY=":$display"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t91')"

echo "== start-up"
"$bench/startup_bench" "$build/tandrelui" 31
echo "== command runner"
"$bench/runner_bench" --runs 50 "$top/tests/fixtures/maps/example.map" axes
echo "== window activation"
"$bench/activation_bench" "$build/tandrelui" "$bench/libactivation_probe.so" 20
echo "== joystick lister"
"$bench/joyls_bench" 50
echo "== loader needs check"
"$bench/loader_needs_bench" 1000
echo "== game chooser pop-up"
"$bench/combo_popup_bench" 5000 3
echo "== map check"
"$bench/map_check_bench" 2000
echo "== opening a hand-written map"
"$bench/map_import_bench" --runs 20
echo "== map loading, in the window process"
"$bench/map_load_bench"
echo "== map extractor"
"$bench/extractor_bench"
echo "== stick monitor, in the window process"
"$bench/monitor_bench" --samples 200 --rate 1000 --seconds 10
