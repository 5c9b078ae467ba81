// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// SIGTERM, SIGHUP and SIGINT end the program as they would without it, but a helper script that
// is running is stopped first, with everything it started: it would otherwise run on without
// anyone waiting for it, its time limit never enforced. The loaders and games started through
// runit.sh are the user's and run on.
//
// The handler only writes the signal's number into a pipe. The runner watches that pipe while
// it waits for a script, and a GLib source watches it in the event loop, so the program ends
// between two events, never in the middle of writing a file.
#pragma once

namespace tandrel {

// Installs the handlers and the event loop's watch; once per process, later calls do nothing.
void stopScriptsOnTerminationSignals();

// The pipe's reading end, readable once a signal came; -1 before the handlers are installed.
int terminationSignalDescriptor();

// The number of the signal that came, read from the pipe; 0 when none came.
int takeTerminationSignal();

// Ends the process as the signal's default action does (the shell sees 128 + its number).
[[noreturn]] void endBySignal(int signal);

}  // namespace tandrel
