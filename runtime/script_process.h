// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// One run of a helper script as a process of its own. The process is made by posix_spawn, which
// does not copy the program's memory (a fork of the whole GTK program costs several times what the
// script itself takes), in a process group of its own, so that the script and everything it
// started can be stopped together when it runs too long.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tandrel {

struct ScriptRun {
  std::string path;       // the file found along PATH
  std::string argument;   // its one argument
  std::string shownName;  // how errors name the script
  bool collectOutput = false;
  std::chrono::milliseconds timeLimit{0};
  // The most standard output a run may write when it is collected.
  std::size_t outputLimit = SIZE_MAX;
  // The most lines (ended by LF, CR or CRLF, or by the end) it may write.
  std::size_t outputLineLimit = SIZE_MAX;
  // Called with true once the run has taken longer than busyAfter, and with false when it ends.
  std::function<void(bool)> showBusy;
  std::chrono::milliseconds busyAfter{250};
};

// Runs the script in the program's environment and current folder, standard input from
// /dev/null, standard error discarded and no other descriptor of the program open, and waits for
// its end. With collectOutput its standard output comes back whole (read until the last writer
// has closed it); otherwise it goes to /dev/null and "" comes back. A script whose interpreter is
// missing is a process that ended at once without output. A file without a "#!" line is run by
// /bin/sh. Throws std::runtime_error with the process error's text when it cannot be started, and
// one naming the script and the limit when the run outlasts timeLimit: then the whole process
// group has been killed and the script reaped. Output past outputLimit or outputLineLimit ends the
// run the same way, with an error that names the limit.
std::string runToEnd(const ScriptRun& run);

// Kills the process group of the script whose output a run is collecting, if one runs: for the
// program's last moment, when it cannot wait for the run to end. Only kill(), so it may be
// called from anywhere.
void stopRunningScript();

}  // namespace tandrel
