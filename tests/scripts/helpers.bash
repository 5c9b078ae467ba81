# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# Shared set-up of the script tests: the scripts and the stubs on PATH, a fresh current folder.

bats_require_minimum_version 1.5.0

scripts_dir=$(cd "$BATS_TEST_DIRNAME/../../scripts" && pwd)
stubs_dir=$BATS_TEST_DIRNAME/stubs
fixtures=$(cd "$BATS_TEST_DIRNAME/../fixtures" && pwd)

common_setup() {
  PATH="$scripts_dir:$stubs_dir:$PATH"
  export JSCAL_MAPPINGS=$fixtures/devices/jscal-mappings
  cd "$BATS_TEST_TMPDIR" || return
}

# A PATH with the scripts and awk but without any jscal.
path_without_jscal() {
  mkdir -p "$BATS_TEST_TMPDIR/tools"
  ln -sf "$(command -v awk)" "$BATS_TEST_TMPDIR/tools/awk"
  printf '%s' "$scripts_dir:$BATS_TEST_TMPDIR/tools"
}

# Polls for up to five seconds until the file exists and is not empty.
wait_for_file() {
  local tries
  for ((tries = 0; tries < 50; tries++)); do
    [[ -s $1 ]] && return 0
    sleep 0.1
  done
  echo "no $1 after five seconds" >&2
  return 1
}
