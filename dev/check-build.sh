#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# Builds tandrelUI with one compiler and build type, warnings as errors, in a build folder of its
# own (build-COMPILER-TYPE, or $BUILD_DIR), and runs the headless unit tests there.
#
#   dev/check-build.sh gcc|clang Release|Debug|RelWithDebInfo
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if (($# != 2)); then
  echo "usage: dev/check-build.sh gcc|clang BUILD_TYPE" >&2
  exit 2
fi
case $1 in
  gcc) compiler=g++ ;;
  clang) compiler=clang++ ;;
  *)
    echo "dev/check-build.sh: unknown compiler $1 (gcc or clang)" >&2
    exit 2
    ;;
esac
build=${BUILD_DIR:-$top/build-$1-${2,,}}
"$top/dev/ensure-packages.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$2" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build"
ctest --test-dir "$build" -L unit --output-on-failure -j "${TEST_JOBS:-4}"
