#!/usr/bin/env bats
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# dev/ensure-packages.sh for a user who is not root and has no sudo: one line that names the
# missing packages and the command that installs them, and status 1.

bats_require_minimum_version 1.5.0

setup() {
  # A copy of the script beside a package list of its own; readable by any user.
  work=$(mktemp -d)
  chmod 755 "$work"
  cp "$BATS_TEST_DIRNAME/../../dev/ensure-packages.sh" "$work/"
  # A PATH with what the script needs and no sudo.
  mkdir "$work/tools"
  for tool in bash dirname sed grep dpkg-query; do
    ln -s "$(command -v "$tool")" "$work/tools/$tool"
  done
}

teardown() {
  rm -rf "$work"
}

# Runs the script as a user who is not root: as nobody when the tests run as root.
as_user() {
  if ((EUID == 0)); then
    setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH="$work/tools" "$@"
  else
    env -i PATH="$work/tools" "$@"
  fi
}

@test "missing packages and no sudo: one line with the packages and the command, status 1" {
  printf '# a comment\ndpkg\ntandrel-no-such-package-1\n\ntandrel-no-such-package-2 # why\n' \
    >"$work/debian-packages.txt"
  run --separate-stderr as_user "$work/ensure-packages.sh"
  [ "$status" -eq 1 ]
  [ -z "$output" ]
  [ "$stderr" = "Missing Debian packages: tandrel-no-such-package-1 tandrel-no-such-package-2; install them as root with: apt-get update && apt-get install tandrel-no-such-package-1 tandrel-no-such-package-2" ]
}

@test "nothing missing: silent, status 0, also without sudo" {
  printf 'dpkg\nbash\n' >"$work/debian-packages.txt"
  run --separate-stderr as_user "$work/ensure-packages.sh"
  [ "$status" -eq 0 ]
  [ -z "$output" ]
  [ -z "$stderr" ]
}
