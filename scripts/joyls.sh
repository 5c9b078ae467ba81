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

# The name and the "I:" line of every joystick in one pass over the device list, as device_block
# would find them for each: for each line with a word jsN, that line and the five before it, not
# yet taken for jsN, looked through in order, the last "N:" and "I:" lines winning. Kept under
# the key "k" and N, so that the word js alone has a key too. A listing of many joysticks thus
# reads the device list once, not once per joystick.
declare -A names=() idlines=() taken=()
index_devices() {
  local i j first line word key
  read_devices
  for i in "${!device_lines[@]}"; do
    line=${device_lines[i]}
    [[ $line == *js* ]] || continue
    # The words of the line: every run of letters, digits and "_" (nothing else is left to expand).
    for word in ${line//[^A-Za-z0-9_]/ }; do
      [[ $word == js* ]] || continue
      key=k${word#js}
      first=$((i - 5))
      ((first <= ${taken[$key]:--1})) && first=$((${taken[$key]:--1} + 1))
      ((first < 0)) && first=0
      for ((j = first; j <= i; j++)); do
        case ${device_lines[j]} in
        N:*=*) names[$key]=${device_lines[j]} ;;
        I:*) idlines[$key]=${device_lines[j]} ;;
        esac
      done
      ((first <= i)) && taken[$key]=$i
    done
  done
}

# name_and_ids N: sets name and ids for the node jsN.
name_and_ids() {
  local line
  name=
  ids=
  if [[ $1 =~ ^[A-Za-z0-9_]*$ ]]; then
    name=${names[k$1]-}
    ids=${idlines[k$1]-}
  else
    # A number with other characters is no word of its own: looked up as xlsjoy does.
    device_block "js$1"
    for line in "${block[@]}"; do
      case $line in
      N:*=*) name=$line ;;
      I:*) ids=$line ;;
      esac
    done
  fi
  if [[ -n $name ]]; then
    name=${name#*=}
    name=${name%%=*}
  fi
}

shopt -s nullglob
nodes_found=("$nodes"/js*)
((${#nodes_found[@]} > 0)) || exit 0
index_devices

# Each joystick's codes come from a run of joyaxes.sh (and its jscal); most of a listing is
# waiting for those to start. Up to max_workers shells run them side by side, node after node:
# worker w takes the nodes w, w + workers, ..., and answers each on its descriptor, ended by a
# NUL, so that the answers are read in the order of the nodes. A listing of any length thus keeps
# a bounded number of processes and descriptors, and the starting is shared out among the
# workers rather than done one after the other here.
max_workers=32
count=${#nodes_found[@]}
workers=$((count < max_workers ? count : max_workers))
worker_fds=()

# codes_of_share W: the answers of worker W, each as a command substitution would give it up to
# its first NUL.
codes_of_share() {
  local i f base codes
  # The descriptors of the workers before this one are theirs, not ours or joyaxes.sh's.
  for f in "${worker_fds[@]}"; do exec {f}<&-; done
  for ((i = $1; i < count; i += workers)); do
    base=${nodes_found[i]##*/}
    codes=
    IFS= read -r -d '' codes < <(joyaxes.sh "$nodes/js${base//[a-z,]/}" jsjoy) || true
    printf '%s\0' "$codes"
  done
}

for ((w = 0; w < workers; w++)); do
  exec {fd}< <(codes_of_share "$w")
  worker_fds[w]=$fd
done

for ((next = 0; next < count; next++)); do
  # The number is what is left of the node name without its letters and commas.
  base=${nodes_found[next]##*/}
  n=${base//[a-z,]/}

  # Should the block reach into the device above, its lines nearest the handler line win.
  name_and_ids "$n"

  # As a command substitution would: the whole answer, without its closing line feeds.
  codes=
  IFS= read -r -d '' codes <&"${worker_fds[next % workers]}" || true
  while [[ $codes == *$'\n' ]]; do codes=${codes%$'\n'}; done

  id=
  if [[ -n $ids ]]; then
    read -r -a word <<<"${ids//=/=0x}"
    id="${word[2]} ${word[3]}"
    id=${id,,}
  fi

  printf '%s%s:%s\n' "$name" "$codes" "$id"
done

for fd in "${worker_fds[@]}"; do exec {fd}<&-; done
