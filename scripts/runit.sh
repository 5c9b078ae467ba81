#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# runit.sh: starts a command line in the background and ends at once.
#
#   runit.sh 'xterm -e loadmap -c "/home/me/joymapx/my  stick.map"'
#
# The arguments, joined with single blanks, are one bash command line, taken exactly as it would
# be typed at a prompt: quotes (with every blank inside them), pipes, redirections, ";" and "~"
# all work. Each start adds "pid" and this shell's process id to rcdoit.pid in the current folder.

# A folder where rcdoit.pid cannot be written loses the line; the shell's complaint goes to
# standard error and the command line is started all the same.
printf 'pid %s\n' "$$" >>rcdoit.pid

line="$*"
# As at a prompt, the line sees no positional parameters.
set --

# A caller reading our output through a pipe waits for its end; the job must not hold that pipe
# open, so its output then goes nowhere. A terminal or a file is handed on to the job.
if [[ -p /dev/stdout || -S /dev/stdout ]]; then
  exec >/dev/null
fi
if [[ -p /dev/stderr || -S /dev/stderr ]]; then
  exec 2>/dev/null
fi

# The job reads nothing from our caller. It runs on after this script has ended: a shell that is
# not interactive sends its jobs no hang-up signal when it ends.
eval "$line" </dev/null &
