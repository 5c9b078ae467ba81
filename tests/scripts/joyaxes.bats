#!/usr/bin/env bats
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# joyaxes.sh: the map modes over fixture maps, the argument forms, the usage text and mode jsjoy.

# shellcheck source-path=SCRIPTDIR source=helpers.bash
source "$BATS_TEST_DIRNAME/helpers.bash"

# Every map mode; an answers fixture must cover each of them.
map_modes=(axes axis deadzones invert btnsnorm btnshifted joybtnsnorm joybtnshifted shiftbtn butes
  btnscomment)

setup() {
  common_setup
}

# Runs every mode listed in an answers fixture ("== mode" lines, each followed by its expected
# answer lines) against a map and shows a diff for each mode that answers otherwise.
check_answers() {
  local map=$fixtures/maps/$1 answers=$fixtures/maps/$2 mode='' line got failed=0
  local -A expected=()
  local -a modes=()
  while IFS= read -r line; do
    if [[ $line == '== '* ]]; then
      mode=${line#== }
      modes+=("$mode")
      expected[$mode]=
    else
      expected[$mode]+=$line$'\n'
    fi
  done <"$answers"
  if [[ "${modes[*]}" != "${map_modes[*]}" ]]; then
    echo "$2 lists the modes ${modes[*]}"
    return 1
  fi
  for mode in "${modes[@]}"; do
    # The dot keeps the answer's closing line ends from the command substitution.
    got=$(joyaxes.sh "$map" "$mode" && echo .)
    got=${got%.}
    if [[ $got != "${expected[$mode]}" ]]; then
      echo "mode $mode of $1, expected (<) and answered (>):"
      diff <(printf '%s' "${expected[$mode]}") <(printf '%s' "$got") || true
      failed=1
    fi
  done
  return "$failed"
}

@test "the example map answers every mode" {
  check_answers example.map example.answers
}

@test "shifted lines written as flags=\"shift\" answer as the bare flags=shift" {
  check_answers example-quoted.map example.answers
}

@test "a hand-edited map: tabs, indents, duplicates, backslashes, bars, quoted and bare flags" {
  check_answers handedited.map handedited.answers
}

@test "a map of comment lines only gives empty answers" {
  check_answers comments-only.map comments-only.answers
}

@test "a missing or unreadable map gives an empty answer and a complaint on standard error" {
  mkdir folder.map
  for map in missing.map folder.map; do
    for mode in axes btnsnorm; do
      run --separate-stderr joyaxes.sh "$map" "$mode"
      [[ -z $output ]]
      [[ -n $stderr ]]
    done
  done
}

@test "path and mode in one argument or in several, with blanks, quotes and * in the path" {
  axes_answer=$(joyaxes.sh "$fixtures/maps/example.map" axes)
  [[ -n $axes_answer ]]
  dir="$BATS_TEST_TMPDIR/my  maps"
  mkdir -p "$dir"
  for name in 'it'"'"'s "my"  stick.map' 'all*.map' 'a=b.map' '-'; do
    cp "$fixtures/maps/example.map" "$dir/$name"
  done
  # Files that an expanded "all*.map" would find instead of itself.
  : >"$dir/all other.map"
  : >"$dir/allx.map"
  # Relative names too, so that "-" and "a=b.map" stand alone.
  cd "$dir"
  for name in 'it'"'"'s "my"  stick.map' 'all*.map' 'a=b.map' '-'; do
    for path in "$dir/$name" "$name"; do
      [[ $(joyaxes.sh "$path axes") == "$axes_answer" ]]
      [[ $(joyaxes.sh "  $path"$'\t'" axes  ") == "$axes_answer" ]]
      [[ $(joyaxes.sh "$path" axes) == "$axes_answer" ]]
    done
  done
  # Several arguments: all but the last, joined with blanks, are the path.
  [[ $(joyaxes.sh "$dir/it's" '"my"' ' stick.map' axes) == "$axes_answer" ]]
  [[ $(joyaxes.sh "$dir/it's \"my\" " 'stick.map' axes) == "$axes_answer" ]]
}

@test "no mode, an empty or an unknown mode prints the five lines of usage" {
  usage="usage $scripts_dir/joyaxes.sh some.map [ axes|axis|btns ] 
axes= vendor/prod id
axis= src/target 
btns= keyboard sequence of buttons
butes= get button assigned sticks in sorted order."
  map=$fixtures/maps/example.map
  for args in "" "$map" "  $map  " "$map btns" "$map AXES" "missing.map nosuchmode"; do
    [[ $(joyaxes.sh "$args" && echo .) == "$usage"$'\n.' ]]
  done
  [[ $(joyaxes.sh) == "$usage" ]]
  [[ $(joyaxes.sh "$map" "") == "$usage" ]]
  [[ $(joyaxes.sh "$map" axes extra) == "$usage" ]]
}

@test "jsjoy turns the mapping list of jscal -q into :axis codes:button codes" {
  [[ $(joyaxes.sh /dev/input/js0 jsjoy) == ":0,1,6:288,289,290,291" ]]
  [[ $(joyaxes.sh "/dev/input/js1 jsjoy") == ":0,1,5:288" ]]
  [[ $(joyaxes.sh /dev/input/js10 jsjoy) == ":0,1,5,6:$(seq -s, 288 303)" ]]
}

@test "jsjoy answers nothing when jscal fails or is missing" {
  run --separate-stderr joyaxes.sh /dev/input/js7 jsjoy
  [[ -z $output ]]
  run --separate-stderr env PATH="$(path_without_jscal)" joyaxes.sh /dev/input/js0 jsjoy
  [[ -z $output ]]
  [[ $stderr == *jscal* ]]
}

# A keyboard-button line of source 4 whose key-sequence text behind the "|" is $1.
kbd_line() {
  printf 'button vendor=0x1234 product=0x0001 src=4  target=kbd button="a REL a" #"A":|%s\n' "$1"
}

# The btnsnorm answer of a map of keyboard-button lines of source 4, as the shell's own read
# without -r reads each logical line: the text between its first and its second "|".
answers_by_read() {
  local line
  # shellcheck disable=SC2162 # the reading without -r is what is compared
  while IFS=$' \t' read -d $'\n' line || [[ -n $line ]]; do
    # (${line%%|*} would take seconds on a long line.)
    [[ ${line#*|} =~ ^[^|]* ]]
    printf '4|%s\n' "${BASH_REMATCH[0]}"
  done <"$1"
}

@test "key texts come back as the shell's read without -r gives them, also in lines of 1 MB" {
  mib=1048576
  b=\\
  long=$(printf '%*s' "$mib" '' | tr ' ' 'k')
  # Runs of backslashes and blanks, also where the reading gathers its text in pieces of 1024.
  texts=('a b   ' ' \ lead' "x$b$b" 'x\\\\y' "$b$b$b" '\a\b\c' ' \  x' "$long"
    "${long:0:1021}\\x \\\\ \\ ${long:0:2047}\\\\" "$(printf '%*s' $((mib / 2)) '' | sed 's/ /\\a/g')"
    "$(printf '%*s' $((mib - 1)) '' | tr ' ' "$b$b")x" "k$(printf '%*s' "$mib" '')")
  for text in "${texts[@]}"; do
    kbd_line "$text" >map
    [[ $(joyaxes.sh map btnsnorm) == "$(answers_by_read map)" ]] || {
      echo "text of ${#text} characters: ${text:0:40}..."
      return 1
    }
  done
  # Where bash's read drops a blank or tab made literal at the end, the extractor keeps it.
  for text in 'trail\ ' $'tab\\\t' 'q\ \ ' "$long\\ "; do
    kbd_line "$text" >map
    [[ $(joyaxes.sh map btnsnorm && echo .) == "4|$(printf '%s' "$text" | tr -d "$b$b")"$'\n.' ]]
  done
  # A lone backslash at the end joins the next kept line, whose blanks at the start stay.
  { kbd_line "${long}\\"; kbd_line "  next$b"; echo 'axis src=1'; kbd_line "$long"; } >map
  [[ $(joyaxes.sh map btnsnorm) == "$(grep -v '^axis' map >read.map && answers_by_read read.map)" ]]
}

# Axis lines in an order where each line sorts after the one before it. Each argument is a group
# of spellings of one target axis number, separated by ",", in their order as bytes; the groups
# ascend. Within a group the lines go by source axis, then by spelling: the first word in which
# the lines differ.
ordered_axis_lines() {
  local group src target
  for group in "$@"; do
    for src in 1 10 11 12 2 3 4 5 6 7 8 9; do
      for target in ${group//,/ }; do
        printf 'axis vendor=0x1234 product=0x0001 src=%s target=joyaxis axis=%s\n' "$src" "$target"
      done
    done
  done
}

@test "few and many axis lines are ordered alike: by whole numbers of any length, then by bytes" {
  big=99999999999999999999
  # 48 lines are sorted by the extractor itself, 120 by sort(1).
  for groups in "-12 -3 007 10" "-12 -3 -0,000,x 007,7 10 ${big}8 ${big}9 ${big}9${big}"; do
    # shellcheck disable=SC2086 # one group a word
    ordered_axis_lines $groups >ordered
    # The same lines in another order: the last first, then every second one.
    { tac ordered | awk 'NR % 2'; tac ordered | awk 'NR % 2 == 0'; } >map
    answer=$(awk '{ gsub(/=/, " "); print $7 "|" $11 }' ordered)
    [[ $(joyaxes.sh map axis) == "$answer" ]]
  done
}
