#!/usr/bin/env bats
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# The command lines of the built programs, run without a display. TANDRELUI and DRAWPICTURES
# name the programs, TANDREL_VERSION the version the build gave them.

bats_require_minimum_version 1.5.0

setup() {
  unset DISPLAY WAYLAND_DISPLAY
  export HOME=$BATS_TEST_TMPDIR/home
  mkdir -p "$HOME"
  cd "$BATS_TEST_TMPDIR" || return
}

@test "--version prints the name and version, exits 0, and touches no home" {
  run --separate-stderr "$TANDRELUI" --version
  [ "$status" -eq 0 ]
  [ "$output" = "tandrelui $TANDREL_VERSION" ]
  [ -z "$stderr" ]
  # The program did not start: no script folder, no data folder.
  [ -z "$(ls -A "$HOME")" ]
}

@test "--help and -h print the usage with the program's and GTK's options, and exit 0" {
  for option in --help -h; do
    run --separate-stderr "$TANDRELUI" "$option"
    [ "$status" -eq 0 ]
    [[ $output == *"Usage:"*"tandrelui [OPTION"* ]]
    [[ $output == *"--version"* ]]
    [[ $output == *"--help-gtk"* ]]
    [[ $output == *"one virtual joystick"* ]]
    [ -z "$stderr" ]
  done
  run -0 "$TANDRELUI" --help-gtk
  [[ $output == *"--display=DISPLAY"* ]]
  [ -z "$(ls -A "$HOME")" ]
}

@test "an unknown option prints the error and the usage on standard error and exits 2" {
  for option in --bogus -x --verbose; do
    run --separate-stderr "$TANDRELUI" "$option"
    [ "$status" -eq 2 ]
    [ -z "$output" ]
    [[ $stderr == "tandrelui: "*"$option"* ]]
    [[ $stderr == *"Usage:"*"--version"* ]]
  done
  [ -z "$(ls -A "$HOME")" ]
}

@test "without options and without a display the program says so and exits 1, as ever" {
  run --separate-stderr "$TANDRELUI"
  [ "$status" -eq 1 ]
  [ "$stderr" = "tandrelui: Cannot open the display" ]
}

@test "GTK's own options are read, not refused" {
  run --separate-stderr "$TANDRELUI" --display=:9999 --g-fatal-warnings
  [ "$status" -eq 1 ]
  [ "$stderr" = "tandrelui: Cannot open the display" ]
}

@test "the picture tool refuses to draw without its font and names the package" {
  # A font configuration that knows no font folder: no font at all.
  printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >empty-fonts.conf
  FONTCONFIG_FILE=$PWD/empty-fonts.conf run --separate-stderr "$DRAWPICTURES" "$PWD"
  [ "$status" -eq 1 ]
  [[ $stderr == *"DejaVu Sans"*"fonts-dejavu-core"* ]]
  [ ! -e logiextreme.jpg ]
  [ ! -e tflightx.jpg ]
}

@test "with its font the picture tool draws both pictures" {
  run -0 "$DRAWPICTURES" "$PWD"
  [ -s logiextreme.jpg ]
  [ -s tflightx.jpg ]
}
