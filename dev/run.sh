#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# Builds tandrelUI and starts it on the current display.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/dev/build.sh"
exec "${BUILD_DIR:-$top/build}/tandrelui" "$@"
