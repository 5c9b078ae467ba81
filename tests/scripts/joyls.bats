#!/usr/bin/env bats
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# joyls.sh over a device list in the kernel's format, with node files in a test folder and the
# jscal stub.

# shellcheck source-path=SCRIPTDIR source=helpers.bash
source "$BATS_TEST_DIRNAME/helpers.bash"

setup() {
  common_setup
  export JOYLS_DEVICES=$fixtures/devices/joysticks
}

# Creates the named node files in a new folder and points JOYLS_NODES at it.
make_nodes() {
  JOYLS_NODES=$1
  export JOYLS_NODES
  shift
  mkdir -p "$JOYLS_NODES"
  for node; do
    : >"$JOYLS_NODES/$node"
  done
}

@test "one stick line per node, nodes in name order, js1 apart from js10" {
  make_nodes "$BATS_TEST_TMPDIR/input" js2 js10 js0 js3 js1 event4 mice
  # The runner hands over one empty argument, which is ignored.
  run --separate-stderr joyls.sh ""
  [[ $status -eq 0 ]]
  expected=(
    '"Logitech Logitech Force 3D Pro":0,1,6:288,289,290,291:vendor=0x046d product=0xc286'
    '"Saitek Saitek Pro Flight Rudder Pedals":0,1,5:288:vendor=0x06a3 product=0x0763'
    "\"Thrustmaster T.16000M\":0,1,5,6:$(seq -s, 288 303):vendor=0x044f product=0xb10a"
    # No "I:" line in its block: the id is empty.
    '"Broken Pad":0,1:288,289:'
    # jscal fails for this node: no codes.
    '"DragonRise Inc.   Generic   USB  Joystick  ":vendor=0x0079 product=0x0006'
  )
  diff <(printf '%s\n' "${expected[@]}") <(printf '%s\n' "${lines[@]}")
}

@test "names and ids of blocks that share lines, name other nodes or hold several handlers" {
  # js1 is named in the first block's N: line and has no I: line of its own; js2 shares a handler
  # line with js10; "js" alone, js-3, jsX_1 and jsabc are odd nodes that must not trip the lookup.
  make_nodes "$BATS_TEST_TMPDIR/input" js0 js1 js2 js10 js11 js-3 jsX_1 jsabc
  JOYLS_DEVICES=$fixtures/devices/crowded run --separate-stderr joyls.sh
  expected=(
    '"Odd":vendor=0xaaaa product=0xbbbb'
    '"Stick called js1":0,1,6:288,289,290,291:vendor=0x046d product=0xc286'
    '"No I line:0,1,5:288:vendor=0x046d product=0xc286'
    "\"Twin\":0,1,5,6:$(seq -s, 288 303):vendor=0x044f product=0xb10a"
    ':'
    '"Twin":0,1:288,289:vendor=0x044f product=0xb10a'
    '"Odd":vendor=0xaaaa product=0xbbbb'
    '"Odd":vendor=0xaaaa product=0xbbbb'
  )
  diff <(printf '%s\n' "${expected[@]}") <(printf '%s\n' "${lines[@]}")
}

@test "a listing of many joysticks keeps a bounded number of descriptors open" {
  # A device list of 300 joysticks; each jscal notes how many descriptors the lister and it hold.
  devices=$BATS_TEST_TMPDIR/devices
  nodes=()
  for ((i = 0; i < 300; i++)); do
    printf 'I: Bus=0003 Vendor=%04x Product=0001 Version=0001\nN: Name="Stick %d"\n' "$i" "$i"
    printf 'H: Handlers=event%d js%d\n\n' "$i" "$i"
    nodes+=("js$i")
  done >"$devices"
  log=$BATS_TEST_TMPDIR/fds
  make_nodes "$BATS_TEST_TMPDIR/input" "${nodes[@]}"
  JOYLS_DEVICES=$devices JSCAL_FD_LOG=$log run --separate-stderr \
    bash -c 'export JSCAL_LISTER=$$; exec joyls.sh'
  [[ ${#lines[@]} -eq 300 ]]
  [[ ${lines[299]} == '"Stick 99":vendor=0x0063 product=0x0001' ]]
  [[ $(wc -l <"$log") -eq 300 ]]
  most_lister=$(cut -d' ' -f1 "$log" | sort -n | tail -1)
  most_jscal=$(cut -d' ' -f2 "$log" | sort -n | tail -1)
  # One for each of at most 32 workers, besides what the shell and the test hold.
  ((most_lister <= 48))
  ((most_jscal <= 16))
}

@test "without jscal every stick line is the name, a colon and the id" {
  make_nodes "$BATS_TEST_TMPDIR/input" js0 js1
  run --separate-stderr env PATH="$(path_without_jscal)" joyls.sh
  [[ ${#lines[@]} -eq 2 ]]
  [[ ${lines[0]} == '"Logitech Logitech Force 3D Pro":vendor=0x046d product=0xc286' ]]
  [[ ${lines[1]} == '"Saitek Saitek Pro Flight Rudder Pedals":vendor=0x06a3 product=0x0763' ]]
}

@test "no joystick node, or no node folder, prints nothing" {
  make_nodes "$BATS_TEST_TMPDIR/input" event0 mice
  run joyls.sh
  [[ $status -eq 0 && -z $output ]]
  JOYLS_NODES=$BATS_TEST_TMPDIR/none run joyls.sh
  [[ $status -eq 0 && -z $output ]]
}

@test "a node folder with blanks, quotes, digits, capitals and * in its path" {
  folder="$BATS_TEST_TMPDIR/Sticks 2 \"front\" it's */input9"
  make_nodes "$folder" js1 js0
  # What an expanded "Sticks 2 ... */input9" would find as well.
  mkdir -p "$BATS_TEST_TMPDIR/Sticks 2 \"front\" it's x/input9"
  : >"$BATS_TEST_TMPDIR/Sticks 2 \"front\" it's x/input9/js10"
  export JSCAL_LOG=$BATS_TEST_TMPDIR/jscal.log
  run joyls.sh
  [[ ${#lines[@]} -eq 2 ]]
  [[ ${lines[0]} == '"Logitech Logitech Force 3D Pro":0,1,6:288,289,290,291:vendor=0x046d product=0xc286' ]]
  [[ ${lines[1]} == '"Saitek Saitek Pro Flight Rudder Pedals":0,1,5:288:vendor=0x06a3 product=0x0763' ]]
  # jscal was asked about each node by its whole path, once; the nodes are asked side by side,
  # so in either order.
  log=$(<"$JSCAL_LOG")
  [[ $log == "$(printf '%s\n' -q "$folder/js0" -- -q "$folder/js1" --)" ||
     $log == "$(printf '%s\n' -q "$folder/js1" -- -q "$folder/js0" --)" ]]
}

@test "a missing device list leaves names and ids empty" {
  make_nodes "$BATS_TEST_TMPDIR/input" js0
  JOYLS_DEVICES=$BATS_TEST_TMPDIR/no-devices run --separate-stderr joyls.sh
  [[ $output == ':0,1,6:288,289,290,291:' ]]
  [[ -n $stderr ]]
}

@test "a listing runs one program for itself and two per joystick: joyaxes.sh and jscal" {
  command -v strace >/dev/null || skip "strace is not installed"
  make_nodes "$BATS_TEST_TMPDIR/input" js0 js1 js2 js3 js10
  strace -f -qq -e trace=execve -o "$BATS_TEST_TMPDIR/trace" joyls.sh >/dev/null 2>&1
  # Every program run appears as an execve line (the shells that start them run none).
  [[ $(grep -c 'execve(' "$BATS_TEST_TMPDIR/trace") -eq $((1 + 2 * 5)) ]]
  [[ $(grep -c 'execve(".*/jscal"' "$BATS_TEST_TMPDIR/trace") -eq 5 ]]
}
