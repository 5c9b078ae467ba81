#!/usr/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# joyaxes.sh: answers one question about a joymap map file, or reads the driver's axis and button
# mapping of a joystick node.
#
#   joyaxes.sh PATH MODE         two or more arguments: the last is the mode, the others joined
#                                with blanks are the path
#   joyaxes.sh "PATH MODE"       one argument: the mode is its last blank-separated word
#
# Paths may hold blanks, quotes and wildcard characters; nothing here expands file names.
#
# Map modes print one answer line per kept map line. A map line is read as words after every "="
# has become a blank (F1 is the first word): F3 vendor, F5 product, F7 source axis or button,
# F11 target axis, F13 deadzone.
#   axes          vendor=F3 product=F5|F11   axis lines, by target axis
#   axis          F7|F11                     axis lines, by target axis
#   deadzones     F11|F13                    axis lines with a deadzone, by target axis
#   invert        F11                        inverted axis lines, by target axis
#   btnsnorm      F7|tail                    keyboard buttons, unshifted
#   btnshifted    F7|tail                    keyboard buttons, shifted
#   joybtnsnorm   F7|tail                    joystick buttons, unshifted
#   joybtnshifted F7|tail                    joystick buttons, shifted
#   shiftbtn      F7                         the shift button
#   butes         F7|vendor=F3 product=F5    button and shift lines, unshifted, by button
#   btnscomment   F7|# third "#" piece       joystick buttons, unshifted
# The tail is the text behind the first "|", up to a second one; the key sequence as the user
# typed it is kept there. A missing or unreadable map gives an empty answer and a complaint on
# standard error.
#
# Mode jsjoy: PATH is a joystick node such as /dev/input/js0. jscal -q prints
#   jscal -u 3,0,1,6,4,288,289,290,291 /dev/input/js0
# (axis count, axis codes, button count, button codes), and the answer is
#   :0,1,6:288,289,290,291

# Byte-wise sorting and plain ASCII letter ranges, whatever the user's locale.
export LC_ALL=C

usage() {
  printf '%s\n' "usage $0 some.map [ axes|axis|btns ] " \
    "axes= vendor/prod id" \
    "axis= src/target " \
    "btns= keyboard sequence of buttons" \
    "butes= get button assigned sticks in sorted order."
}

path=
mode=
if (($# == 1)); then
  # Blanks around the whole text do not count; a text of one word has no mode.
  if [[ $1 =~ ^[[:blank:]]*(.*[^[:blank:]])[[:blank:]]+([^[:blank:]]+)[[:blank:]]*$ ]]; then
    path=${BASH_REMATCH[1]}
    mode=${BASH_REMATCH[2]}
  fi
elif (($# > 1)); then
  mode=${!#}
  set -- "${@:1:$#-1}"
  path="$*"
fi

case $mode in
jsjoy)
  # Put ":" in place of the axis count and of the button count, then glue the codes into
  # :axis codes:button codes. Done in this shell: the listing starts only jscal per joystick.
  mapping=$(jscal -q "$path")
  while read -r _ _ list _; do
    IFS=, read -r -a code <<<"$list"
    # A list ending in "," has an empty last element that read drops.
    [[ $list == *, ]] && code+=("")
    n=${#code[@]}
    ((n == 0)) && continue
    # The axis count's leading whole number (0 without one); a fraction points at no element.
    count=0
    [[ ${code[0]} =~ ^[[:blank:]]*([+-]?)0*([0-9]+)(\.[0-9]*)? ]] &&
      count=${BASH_REMATCH[1]}${BASH_REMATCH[2]:0:18}
    [[ ${BASH_REMATCH[3]-} =~ [1-9] ]] && count=-3
    buttons_at=$((count + 2))
    code[0]=:
    ((buttons_at >= 1 && buttons_at <= n)) && code[buttons_at - 1]=:
    list=
    for c in "${code[@]}"; do list+=,$c; done
    printf '%s\n' "${list//,:,/:}"
  done <<<"$mapping"
  exit
  ;;
axes | axis | deadzones | invert | btnsnorm | btnshifted | joybtnsnorm | joybtnshifted | shiftbtn | butes | btnscomment) ;;
*)
  usage
  exit
  ;;
esac

# The map modes, as a program of awk over the map on standard input. Every step is linear in the
# map's size or, for sorting, n log n, so that a huge map or a huge line cannot hold up the program
# that waits for the answer. A few lines are sorted inside; many lines are handed to sort(1),
# which runs this same program again, taken from the environment, in its stage "answers".
# shellcheck disable=SC2016,SC2089 # the text is awk's program, not the shell's
joyaxes_program='
# 1 if the text holds flags= with a flag word, also in the quoted form flags="invert,shift".
function flagged(text, word) {
  return text ~ ("flags=\"?[a-z,]*" word)
}

function keep(line) {
  if (mode == "axes" || mode == "axis") return substr(line, 1, 4) == "axis"
  if (mode == "butes")
    return (substr(line, 1, 6) == "button" || line ~ /^[ \t]*shift/) && !flagged(line, "shift")
  if (line ~ /^[ \t]*#/) return 0
  if (mode == "deadzones")
    return line !~ /#[ \t]*deadzone/ && index(line, "deadzone=") && index(line, "target=joyaxis")
  if (mode == "invert") return flagged(line, "invert") && index(line, "target=joyaxis")
  if (mode == "btnsnorm")
    return index(line, "target=kbd") && !index(line, "=shift") && !index(line, "=\"shift")
  if (mode == "btnshifted") return index(line, "target=kbd") && flagged(line, "shift")
  if (mode == "joybtnsnorm" || mode == "btnscomment")
    return index(line, "target=joybtn") && !flagged(line, "shift")
  if (mode == "joybtnshifted") return index(line, "target=joybtn") && flagged(line, "shift")
  if (mode == "shiftbtn") return !index(line, "flags=") && line ~ /^[ \t]*shift/
  return 0
}

# The logical line being read: "size" characters in all, of which the text in "buffer" comes
# after the pieces piece[1..pieces]. Small additions gather in the buffer and full buffers become
# pieces, joined once when the line is complete: adding to one growing text would copy it at every
# step. "kept" is the length up to its last character that is neither a blank nor a tab, or that
# was taken literally after a backslash.
function add(text, last) {
  if (last) kept = size + last
  size += length(text)
  buffer = buffer text
  if (length(buffer) >= 1024) {
    piece[++pieces] = buffer
    buffer = ""
  }
}

# The position of the last character of text that is neither a blank nor a tab; 0 if none.
function last_solid(text,   i, c) {
  for (i = length(text); i > 0; i--) {
    c = substr(text, i, 1)
    if (c != " " && c != "\t") break
  }
  return i
}

# Text outside of escapes: blanks and tabs at the start of the logical line go.
function add_plain(text) {
  if (size == 0) sub(/^[ \t]+/, "", text)
  add(text, last_solid(text))
}

# Reads one physical line the way the shell read command without -r does, adding to the logical
# line: blanks and tabs at both ends go, a backslash makes the next character literal and is itself
# dropped. Returns 1 when the line ends in a lone backslash, which joins the next line. The line is
# cut at its backslashes in one pass: an empty part after a backslash means that the character it
# makes literal is the next backslash.
function read_line(line,   part, count, i) {
  if (!index(line, "\\")) {
    add_plain(line)
    return 0
  }
  count = split(line, part, /\\/)
  add_plain(part[1])
  for (i = 2; i <= count; i++) {
    if (length(part[i]) == 1) {
      add(part[i], 1)
    } else if (part[i] != "") {
      add(part[i], 1 + last_solid(substr(part[i], 2)))
    } else if (i == count) {
      return 1
    } else {
      i++
      add("\\" part[i], 1 + last_solid(part[i]))
    }
  }
  return 0
}

# The logical line read so far, up to its last kept character; empties it for the next one.
function logical_line(   step, i, text) {
  piece[++pieces] = buffer
  for (step = 1; step < pieces; step *= 2)
    for (i = 1; i + step <= pieces; i += 2 * step) piece[i] = piece[i] piece[i + step]
  text = substr(piece[1], 1, kept)
  split("", piece)
  buffer = ""
  pieces = size = kept = 0
  return text
}

# The text between the first and the second "|"; the whole line when it has no "|".
function tail(line,   piece) {
  if (!index(line, "|")) return line
  piece = substr(line, index(line, "|") + 1)
  if (index(piece, "|")) piece = substr(piece, 1, index(piece, "|") - 1)
  return piece
}

function answer(line,   words, f, cut) {
  words = line
  gsub(/=/, " ", words)
  split(words, f, " ")
  if (mode == "axes") return "vendor=" f[3] " product=" f[5] "|" f[11]
  if (mode == "axis") return f[7] "|" f[11]
  if (mode == "deadzones") return f[11] "|" f[13]
  if (mode == "invert") return f[11]
  if (mode == "shiftbtn") return f[7]
  if (mode == "butes") return f[7] "|vendor=" f[3] " product=" f[5]
  if (mode == "btnscomment") {
    if (!index(line, "#")) return f[7] "|# " line
    split(line, cut, "#")
    return f[7] "|# " cut[3]
  }
  return f[7] "|" tail(line)
}

# The sort key of a line: the whole number at the start of word k, as sign and digits without
# leading zeros, so that numbers of any length compare exactly (also in sort -n) and equal numbers
# have equal keys.
function number_key(words, k,   f, digits, negative) {
  split(words, f, " ")
  if (!match(f[k], /^-?[0-9]+/)) return "0"
  digits = substr(f[k], 1, RLENGTH)
  negative = sub(/^-/, "", digits)
  sub(/^0+/, "", digits)
  if (digits == "") return "0"
  return (negative ? "-" : "") digits
}

# -1, 0 or 1 as whole number a is below, equal to or above b.
function compare_numbers(a, b,   sa, sb, c) {
  sa = substr(a, 1, 1) == "-"
  sb = substr(b, 1, 1) == "-"
  if (sa != sb) return sa ? -1 : 1
  if (sa) {
    a = substr(a, 2)
    b = substr(b, 2)
  }
  if (length(a) != length(b)) c = length(a) < length(b) ? -1 : 1
  else c = a < b ? -1 : (a > b ? 1 : 0)
  return sa ? -c : c
}

# Whether entry i goes before entry j: by number, then by the whole line compared as bytes.
function before(i, j,   c) {
  c = compare_numbers(key[i], key[j])
  if (c) return c < 0
  return (words[i] "") < (words[j] "")
}

# Stable bottom-up merge sort of the entries 1..n into order[].
function sort_entries(n,   width, lo, mid, hi, i, j, k, merged) {
  for (i = 1; i <= n; i++) order[i] = i
  for (width = 1; width < n; width *= 2) {
    for (lo = 1; lo <= n; lo += 2 * width) {
      mid = lo + width
      hi = lo + 2 * width
      if (mid > n + 1) mid = n + 1
      if (hi > n + 1) hi = n + 1
      i = lo
      j = mid
      k = lo
      while (i < mid && j < hi) merged[k++] = before(order[j], order[i]) ? order[j++] : order[i++]
      while (i < mid) merged[k++] = order[i++]
      while (j < hi) merged[k++] = order[j++]
    }
    for (i = 1; i <= n; i++) order[i] = merged[i]
  }
}

# Sorting more entries than this in awk would take longer than starting sort(1).
function sort_inside() {
  return 64
}

BEGIN {
  stage = ENVIRON["joyaxes_stage"]
  mode = ENVIRON["mode"]
  as_read = mode ~ /^(btnsnorm|btnshifted|joybtnsnorm|joybtnshifted|btnscomment)$/
  # The word whose number orders the answer; 0 keeps the order of the file.
  sort_word = 0
  if (mode ~ /^(axes|axis|deadzones|invert)$/) sort_word = 11
  if (mode == "butes") sort_word = 7
  buffer = ""
  pieces = size = kept = 0
  pending = 0
}

# The lines that sort(1) has ordered: the key up to the first tab, then the line with "=" made
# blanks, from which the answer of every ordering mode is taken.
stage == "answers" {
  print answer(substr($0, index($0, "\t") + 1))
  next
}

!keep($0) { next }

as_read {
  pending = read_line($0)
  if (!pending) print answer(logical_line())
  next
}

sort_word == 0 {
  print answer($0)
  next
}

# The first few entries are held for sorting inside; with one more, all of them go to sort(1).
{
  line = $0
  gsub(/=/, " ", line)
  if (n < sort_inside()) {
    n++
    words[n] = line
    key[n] = number_key(line, sort_word)
    next
  }
  if (n++ == sort_inside()) {
    # By the number, then by the whole key line as bytes (the last resort of sort): equal numbers
    # have equal keys, so that orders by the whole line with "=" made blanks.
    sorter = "sort -t \"\t\" -k1,1n | joyaxes_stage=answers awk \"$joyaxes_program\""
    for (i = 1; i <= sort_inside(); i++) print key[i] "\t" words[i] | sorter
  }
  print number_key(line, sort_word) "\t" line | sorter
}

END {
  # A last kept line that asked to be joined with a next one has none; it is answered as it stands.
  if (pending) print answer(logical_line())
  if (sorter != "") {
    close(sorter)
  } else if (n) {
    sort_entries(n)
    for (i = 1; i <= n; i++) print answer(words[order[i]])
  }
}'
# shellcheck disable=SC2090 # awk takes the text as it stands
export joyaxes_program

# The map is opened by the shell, so that a path such as "-" or "a=b.map" is taken as a file name.
joyaxes_stage="" mode=$mode awk "$joyaxes_program" <"$path"
