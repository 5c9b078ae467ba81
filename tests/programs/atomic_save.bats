#!/usr/bin/env bats
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# A save is durable: the new text reaches the disk before it replaces the old file, so that a
# crash right after the save leaves the old file or the new one, never an empty one. Watched with
# strace; SAVE_ATOMICALLY names the program that saves as the program does.

bats_require_minimum_version 1.5.0

setup() {
  command -v strace >/dev/null || skip "strace is not installed"
  cd "$BATS_TEST_TMPDIR" || return
}

# The trace's calls as "sync" and "rename TARGET", in their order.
calls() {
  sed -n -e 's/^[0-9]* *f\(data\)\{0,1\}sync(.*/sync/p' \
    -e 's/^[0-9]* *rename\(at2\{0,1\}\)\{0,1\}(.*"\([^"]*\)"[^"]*= 0$/rename \2/p' "$1"
}

@test "the new text is flushed to disk before it is renamed over the file, new or replaced" {
  for existing in no yes; do
    rm -f game.map
    [ "$existing" = yes ] && printf 'old text\n' >game.map
    # LeakSanitizer, in a sanitizer build, cannot work under a tracer.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
      run strace -f -qq -e trace=fsync,fdatasync,rename,renameat,renameat2 -o trace \
      "$SAVE_ATOMICALLY" "$PWD/game.map" $'new text\n'
    [ "$status" -eq 0 ]
    [ "$(cat game.map)" = "new text" ]
    mapfile -t order < <(calls trace)
    echo "existing file: $existing; calls: ${order[*]}"
    # GLib may also flush the folder after the rename, so that the new name lasts too.
    [ "${order[0]}" = sync ]
    [ "${order[1]}" = "rename $PWD/game.map" ]
  done
}
