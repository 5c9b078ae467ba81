#!/usr/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# joyls.sh: lists the attached joysticks, one line per node /dev/input/jsN:
#
#   "device name":axis codes:button codes:vendor=0x.... product=0x....
#
# The name and the ids come from the kernel's device list, where a joystick looks like
#
#   I: Bus=0003 Vendor=046d Product=c286 Version=0110
#   N: Name="Logitech Logitech Force 3D Pro"
#   P: Phys=usb-0000:00:1d.0-1/input0
#   S: Sysfs=/devices/pci0000:00/0000:00:1d.0/usb2/2-1/2-1:1.0/input/input4
#   U: Uniq=
#   H: Handlers=event4 js0
#
# and the codes from the driver's mapping, read by "joyaxes.sh NODE jsjoy" (which runs jscal).
# That device gives
#
#   "Logitech Logitech Force 3D Pro":0,1,6:288,289,290,291:vendor=0x046d product=0xc286
#
# Arguments are ignored. JOYLS_DEVICES and JOYLS_NODES replace the device list and the node folder.

export LC_ALL=C
devices=${JOYLS_DEVICES:-/proc/bus/input/devices}
nodes=${JOYLS_NODES:-/dev/input}

# The device list, read once when the first node needs it.
device_lines=()
devices_read=0
read_devices() {
  if ((!devices_read)); then
    devices_read=1
    mapfile -t device_lines <"$devices"
  fi
}

# device_block [WORD]: sets the array block to the lines of the device list holding WORD, each
# with the five lines before it, every line once. WORD must stand as a word of its own, so that
# js1 does not pick up the handler js10. Without an argument: every line with a word that begins
# with js. This runs in the script's own shell: a discovery starts no process for it.
device_block() {
  local word=js tail='' i first shown=-1
  if (($# > 0)); then
    word=$1
    tail='([^A-Za-z0-9_]|$)'
  fi
  read_devices
  block=()
  for i in "${!device_lines[@]}"; do
    [[ ${device_lines[i]} == *"$word"* ]] || continue
    [[ ${device_lines[i]} =~ (^|[^A-Za-z0-9_])"$word"$tail ]] || continue
    first=$((i - 5))
    ((first <= shown)) && first=$((shown + 1))
    ((first < 0)) && first=0
    block+=("${device_lines[@]:first:i-first+1}")
    shown=$i
  done
}

# xlsjoy [WORD]: shows the lines that device_block finds.
xlsjoy() {
  device_block "$@"
  ((${#block[@]} == 0)) || printf '%s\n' "${block[@]}"
}

shopt -s nullglob
# Each joystick's codes come from a run of joyaxes.sh (and its jscal); most of a listing is
# waiting for those to start. They are all started first, side by side, each answering on a
# descriptor of its own, and their answers are read afterwards in the order of the nodes.
code_fds=()
for node in "$nodes"/js*; do
  base=${node##*/}
  exec {fd}< <(joyaxes.sh "$nodes/js${base//[a-z,]/}" jsjoy)
  code_fds+=("$fd")
done

next=0
for node in "$nodes"/js*; do
  # The number is what is left of the node name without its letters and commas.
  base=${node##*/}
  n=${base//[a-z,]/}

  # Should the block reach into the device above, its lines nearest the handler line win.
  name=
  ids=
  device_block "js$n"
  for line in "${block[@]}"; do
    case $line in
    N:*=*)
      name=${line#*=}
      name=${name%%=*}
      ;;
    I:*) ids=$line ;;
    esac
  done

  # As a command substitution would: the whole answer, without its closing line feeds.
  fd=${code_fds[next++]}
  codes=
  IFS= read -r -d '' codes <&"$fd" || true
  exec {fd}<&-
  while [[ $codes == *$'\n' ]]; do codes=${codes%$'\n'}; done

  id=
  if [[ -n $ids ]]; then
    read -r -a word <<<"${ids//=/=0x}"
    id="${word[2]} ${word[3]}"
    id=${id,,}
  fi

  printf '%s%s:%s\n' "$name" "$codes" "$id"
done
