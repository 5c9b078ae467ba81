#!/usr/bin/env bats
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# The command lines in single quotes are expanded by runit.sh, not here.
# shellcheck disable=SC2016
# runit.sh: the pid record, the command line taken as typed, and the background start.
#
# runit.sh is started with fd 3 closed: bats waits for that descriptor, and the background jobs
# must not hold it.

# shellcheck source-path=SCRIPTDIR source=helpers.bash
source "$BATS_TEST_DIRNAME/helpers.bash"

setup() {
  common_setup
}

teardown() {
  # A job that recorded its pid in job.pid may still be sleeping.
  if [[ -s job.pid ]]; then
    kill "$(<job.pid)" 2>/dev/null || true
  fi
}

@test "each start appends pid and the shell's process id to rcdoit.pid" {
  echo "kept line" >rcdoit.pid
  runit.sh 'echo "pid $$" >first' 3>&-
  runit.sh 'echo "pid $$" >second' 3>&-
  wait_for_file first
  wait_for_file second
  diff <(echo "kept line"; cat first second) rcdoit.pid
}

@test "an unwritable rcdoit.pid is told on standard error and the command still runs" {
  mkdir rcdoit.pid
  run --separate-stderr runit.sh 'echo ran >out' 3>&-
  # shellcheck disable=SC2154 # set by run --separate-stderr
  [[ $stderr == *rcdoit.pid* ]]
  wait_for_file out
  [[ $(<out) == ran ]]
}

@test "the command line runs as typed at a prompt: quotes, blanks, pipes, ;, redirections, ~" {
  HOME=$BATS_TEST_TMPDIR/home
  mkdir "$HOME"
  # One argument, as the program passes it.
  HOME=$HOME runit.sh 'printf "[%s]" "a  b" '"'c   d'"' | tr a-d A-D >~/o; echo " done" >>~/o; mv ~/o ~/out' 3>&-
  # Several arguments: joined with single blanks, then read as one line.
  runit.sh printf '"[%s]"' "'x  y'" '>' "'two  blanks.txt'" 3>&-
  wait_for_file "$HOME/out"
  wait_for_file "two  blanks.txt"
  [[ $(<"$HOME/out") == "[A  B][C   D] done" ]]
  [[ $(<"two  blanks.txt") == "[x  y]" ]]
}

@test "runit.sh ends at once while its job runs on, and gives the job no input" {
  start=$EPOCHREALTIME
  # Standard output and error are pipes here; the job must not keep them open.
  run runit.sh 'cat >input.txt; echo $BASHPID >job.pid; exec sleep 5' 3>&- < <(echo "caller's input")
  elapsed=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
  [[ $status -eq 0 && -z $output ]]
  awk -v t="$elapsed" 'BEGIN { exit !(t < 2) }'
  wait_for_file job.pid
  kill -0 "$(<job.pid)"
  [[ ! -s input.txt ]]
}

@test "a job's output reaches a file given as the caller's standard output" {
  runit.sh 'echo to the file' >caller.out 3>&-
  wait_for_file caller.out
  [[ $(<caller.out) == "to the file" ]]
}
