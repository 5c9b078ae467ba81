#!/usr/bin/bash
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

# xlsjoy [WORD]: the lines of the device list holding WORD, each with the five lines before it.
# WORD must stand as a word of its own, so that js1 does not pick up the handler js10. Without an
# argument: every line with a word that begins with js.
xlsjoy() {
  local word=js whole=0
  if (($# > 0)); then
    word=$1
    whole=1
  fi
  word=$word whole=$whole awk '
    function is_word_char(c) {
      return c ~ /[A-Za-z0-9_]/
    }
    function holds(line,   from, at, ahead, after) {
      from = 1
      while ((at = index(substr(line, from), word)) > 0) {
        at += from - 1
        ahead = at > 1 ? substr(line, at - 1, 1) : ""
        after = substr(line, at + length(word), 1)
        if (!is_word_char(ahead) && !(whole && is_word_char(after))) return 1
        from = at + 1
      }
      return 0
    }
    BEGIN {
      word = ENVIRON["word"]
      whole = ENVIRON["whole"] + 0
    }
    holds($0) {
      first = NR - 5
      if (first <= shown) first = shown + 1
      if (first < 1) first = 1
      for (i = first; i < NR; i++) print before[i % 5]
      print
      shown = NR
    }
    { before[NR % 5] = $0 }' <"$devices"
}

shopt -s nullglob
for node in "$nodes"/js*; do
  # The number is what is left of the node name without its letters and commas.
  base=${node##*/}
  n=${base//[a-z,]/}

  # Should the block reach into the device above, its lines nearest the handler line win.
  name=
  ids=
  while IFS= read -r line; do
    case $line in
    N:*=*)
      name=${line#*=}
      name=${name%%=*}
      ;;
    I:*) ids=$line ;;
    esac
  done < <(xlsjoy "js$n")

  codes=$(joyaxes.sh "$nodes/js$n" jsjoy)

  id=
  if [[ -n $ids ]]; then
    read -r -a word <<<"${ids//=/=0x}"
    id="${word[2]} ${word[3]}"
    id=${id,,}
  fi

  printf '%s%s:%s\n' "$name" "$codes" "$id"
done
