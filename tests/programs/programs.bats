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

@test "--check-map prints one line per finding and exits with the worst verdict of all maps" {
  local id="vendor=0x1234 product=0x0001"
  printf '%s\n' "axis $id src=0 target=joyaxis axis=0" >clean.map
  printf '%s\n' "# a note only" "button $id src=1 target=kbd button=30" >note.map
  printf '%s\n' "button $id src=1 target=kbd button=\"leftctrl c REL c\"" >lost.map
  printf '%s\n' "" "button $id src=1 target=kbd button=\"1 REL 1\"" >refused.map

  run --separate-stderr "$TANDRELUI" --check-map clean.map
  [ "$status" -eq 0 ]
  [ -z "$output" ]
  run --separate-stderr "$TANDRELUI" --check-map clean.map note.map
  [ "$status" -eq 0 ]
  [[ $output == "note.map:2: note: B2: joymap reads button=30 as the key code 30, the key a;"* ]]
  run --separate-stderr "$TANDRELUI" --check-map lost.map clean.map
  [ "$status" -eq 1 ]
  [ "$output" = "lost.map:1: lost: B2: leftctrl stays held after the sequence; end it with REL leftctrl" ]
  run --separate-stderr "$TANDRELUI" --check-map refused.map lost.map
  [ "$status" -eq 2 ]
  [ "${lines[0]}" = "refused.map:2: refused: B2: joymap has no key 1; type [num1] for it" ]
  [[ ${lines[1]} == "lost.map:1: lost: "* ]]
  [ -z "$stderr" ]

  # A map that cannot be read is told on standard error, and is the worst of all.
  mkdir folder.map
  run --separate-stderr "$TANDRELUI" --check-map refused.map missing.map folder.map
  [ "$status" -eq 3 ]
  [[ $output == "refused.map:2: refused: "* ]]
  [[ $stderr == *"tandrelui: missing.map: cannot be read: No such file or directory"* ]]
  [[ $stderr == *"tandrelui: folder.map: cannot be read: it is a folder"* ]]

  # An include is looked for from the current folder.
  printf '%s\n' 'include "clean.map"' >includes.map
  run -0 "$TANDRELUI" --check-map includes.map
  printf '%s\n' 'include "gone.map"' >includes.map
  run -2 "$TANDRELUI" --check-map includes.map
  [[ $output == *"joymap finds no file gone.map to include"* ]]

  # No program start: no script folder, no data folder.
  [ -z "$(ls -A "$HOME")" ]
}

@test "--check-map without a map file is a wrong command line" {
  run --separate-stderr "$TANDRELUI" --check-map
  [ "$status" -eq 2 ]
  [ -z "$output" ]
  [[ $stderr == *"--check-map needs the map files to check"* ]]
}

@test "the program names no cairo among its own libraries; GTK loads it" {
  # Named there, cairo is loaded at another place at start, which costs memory whether the stick
  # monitor (which draws with it) is ever opened or not.
  run readelf -d "$TANDRELUI"
  [ "$status" -eq 0 ]
  [[ $output == *"(NEEDED)"*"[libgtk-x11-2.0.so.0]"* ]]
  [[ $output != *"libcairo"* ]]
}
