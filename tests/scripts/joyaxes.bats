#!/usr/bin/env bats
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
