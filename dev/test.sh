#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# Builds tandrelUI and runs every test: unit tests headless, script tests with bats, and the GUI
# and end-to-end tests on a private Xvfb server started here.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/dev/build.sh"

coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp -noreset 2>/dev/null; }
# shellcheck disable=SC2153 # XVFB_PID is set by coproc
xvfb_pid=$XVFB_PID
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
read -r display <&"${XVFB[0]}"
export DISPLAY=":$display"

ctest --test-dir "$build" --output-on-failure -j "${TEST_JOBS:-4}"
