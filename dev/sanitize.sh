#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# Builds tandrelUI with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $ASAN_BUILD_DIR) and runs the headless unit tests with leak detection on, then the GUI tests
# on a private Xvfb server with leak detection off: GTK keeps caches for the life of the process,
# which the leak checker would report. The build-time tools are built without sanitizers.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ASAN_BUILD_DIR:-$top/build-asan}
"$top/dev/ensure-packages.sh"
start=$SECONDS

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTANDREL_SANITIZE=address,undefined >/dev/null
cmake --build "$build"
built=$SECONDS

# Any report ends the test that caused it; UBSan prints where.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== sanitizers: headless unit tests, leak detection on"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ctest --test-dir "$build" --output-on-failure -j "${TEST_JOBS:-4}" -L unit
unit=$SECONDS

coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp -noreset 2>/dev/null; }
# shellcheck disable=SC2153 # XVFB_PID is set by coproc
xvfb_pid=$XVFB_PID
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
read -r display <&"${XVFB[0]}"
export DISPLAY=":$display"
echo "== sanitizers: GUI tests, leak detection off"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  ctest --test-dir "$build" --output-on-failure -j "${TEST_JOBS:-4}" -L gui

echo "sanitizer stage: build $((built - start)) s, unit tests $((unit - built)) s," \
  "GUI tests $((SECONDS - unit)) s"
