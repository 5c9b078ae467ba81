#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs each for $FUZZ_SECONDS seconds (30), starting from
# its seed inputs in fuzz/corpus/<target>/. New inputs gather in build-fuzz/corpus/<target>/; an
# input that breaks a target is saved in build-fuzz/crashes/<target>/ and fails the run: copy it
# into fuzz/corpus/<target>/ and add the case to the target's unit test once it is fixed.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$top/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
targets=(translatekeys stickfield answer_lines map_check map_import stick_monitor)
"$top/dev/ensure-packages.sh"

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTANDREL_FUZZ=ON -DTANDREL_SANITIZE=address,undefined >/dev/null
cmake --build "$build" --target fuzz_targets

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  crashes=$build/crashes/$target
  mkdir -p "$corpus" "$crashes"
  log=$build/fuzz-$target.log
  echo "== fuzz: $target, $seconds s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "$top/fuzz/corpus/$target" >"$log" 2>&1; then
    failed=1
    tail -n 40 "$log"
  fi
  # libFuzzer's own summary: "Done N runs in S second(s)", and the size of the corpus.
  grep -E '^Done [0-9]+ runs' "$log" || true
  grep -E '^stat::(number_of_executed_units|peak_rss_mb):' "$log" || true
  echo "inputs kept: $(find "$corpus" -type f | wc -l) new, $(find "$top/fuzz/corpus/$target" -type f | wc -l) seeds"
done
exit "$failed"
