// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The one place where the program starts processes: its helper scripts, found along PATH, run
// with one argument each. runscript hands a script's standard output back as memo lines;
// launchscript only waits for the script's own process (runit.sh puts its command into the
// background and ends at once).
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
class Application;
class Memo;
}  // namespace forms

namespace tandrel {

// The file that a script name stands for: the first entry of pathVariable (split at ":", empty
// entries skipped, relative ones taken against currentDir) holding an executable non-directory of
// that name, with blanks at the end of the name ignored and "." and ".." resolved. A name that is
// an absolute path stands for itself when such a file exists. std::nullopt when nothing is found.
std::optional<std::string> findScript(std::string_view name, std::string_view pathVariable,
                                      std::string_view currentDir);

// findScript along the program's own $PATH from its current folder: what the runner would start.
std::optional<std::string> findOnPath(std::string_view name);

// How long a run of the named script may take before it is stopped: 5 s for the lister and for
// runit.sh, 10 s for the extractor and for any other script.
std::chrono::milliseconds timeLimitFor(std::string_view name);

// How many bytes of standard output a run of the named script may hand back: 1 MB for the lister
// and runit.sh, 32 MB for the extractor and any other script.
std::size_t outputLimitFor(std::string_view name);
// How many lines: 4,096 for the lister, SIZE_MAX (no limit) for the others.
std::size_t outputLineLimitFor(std::string_view name);

// The application whose windows show a busy pointer while a script runs longer than a quarter
// of a second; none (the default) shows nothing.
void showBusyOn(forms::Application* application);

// Runs the script found along $PATH with the argument as its one further argument and returns its
// standard output split into lines. The script gets no input, its standard error is discarded and
// its exit status is not looked at; a script whose interpreter is missing gives no lines. Throws
// std::runtime_error "Cannot execute empty command-line", with a line below that says where the
// script was looked for and what to do, when the script is not found, and one
// with the process error's text when it cannot be started. A run longer than the script's time
// limit, or one that writes more than its output limit, is ended with everything it started, and
// throws an error naming the script and the limit. An argument longer than the system passes to a
// program is refused before anything starts.
std::vector<std::string> runScriptLines(const std::string& name, const std::string& argument);

// runScriptLines into the memo. On an error the memo keeps its lines.
void runscript(const std::string& name, const std::string& argument, forms::Memo& memo);

// Starts the script as runScriptLines does, collects nothing and returns once the script's own
// process has ended; whatever it started in the background runs on.
void launchscript(const std::string& name, const std::string& argument);

}  // namespace tandrel
