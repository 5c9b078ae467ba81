// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "runtime/runner.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/textfile.h"
#include "runtime/argument_limits.h"
#include "runtime/missing_script.h"
#include "runtime/script_path.h"
#include "runtime/script_process.h"

namespace tandrel {

namespace {

// Some callers pass "runit.sh " with a closing blank; the blanks are no part of the file name.
std::string_view withoutTrailingBlanks(std::string_view name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
}

bool isExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string currentDirectory() {
  std::unique_ptr<char, decltype(&g_free)> dir(g_get_current_dir(), &g_free);
  return dir.get();
}

std::string pathVariable() {
  const char* path = g_getenv("PATH");
  return path ? path : "";
}

std::string findOrFail(const std::string& name) {
  auto found = findOnPath(name);
  if (!found)
    throw std::runtime_error("Cannot execute empty command-line\n" + explainMissingScript(name));
  return *std::move(found);
}

// How long each helper script may run before it is stopped with everything it started, and how
// much output a run may hand back. The lister prints a line of a few hundred bytes at most for
// each joystick node, and a system has at most 1,024 of them; each of its lines becomes an item
// of all 37 stick lists, so its output is held to 4,096 lines and 1 MB. The extractor makes one
// pass over one map and answers with a part of it; runit.sh only puts its command into the
// background. A script of another name gets the longest limits. A run past its output limit is
// stopped as one past its time: what a script printing without end would hand the window is
// never kept.
struct ScriptLimits {
  std::string_view script;
  std::chrono::seconds time;
  std::size_t outputBytes;
  std::size_t outputLines;
};
constexpr std::size_t kMegabyte = std::size_t{1} << 20;
constexpr std::size_t kAnyLines = SIZE_MAX;
constexpr ScriptLimits kScriptLimits[] = {
    {"joyls.sh", std::chrono::seconds(5), 1 * kMegabyte, 4096},
    {"joyaxes.sh", std::chrono::seconds(10), 32 * kMegabyte, kAnyLines},
    {"runit.sh", std::chrono::seconds(5), 1 * kMegabyte, kAnyLines},
};
constexpr ScriptLimits kOtherScript = {"", std::chrono::seconds(10), 32 * kMegabyte, kAnyLines};

const ScriptLimits& limitsFor(std::string_view name) {
  const std::string file =
      std::filesystem::path(std::string(withoutTrailingBlanks(name))).filename().string();
  for (const ScriptLimits& entry : kScriptLimits) {
    if (entry.script == file) return entry;
  }
  return kOtherScript;
}

// The application whose windows show that the program is busy while a script runs long.
forms::Application* busyApplication = nullptr;

std::string runFound(const std::string& name, const std::string& argument, bool collectOutput) {
  ScriptRun run;
  run.path = findOrFail(name);
  run.argument = argument;
  run.shownName = std::filesystem::path(run.path).filename().string();
  run.collectOutput = collectOutput;
  run.timeLimit = timeLimitFor(name);
  run.outputLimit = outputLimitFor(name);
  run.outputLineLimit = limitsFor(name).outputLines;
  if (const auto tooLong = argumentsTooLong({run.path, run.argument})) {
    throw std::runtime_error("Cannot start " + run.shownName + ": its argument is " + *tooLong);
  }
  if (busyApplication) {
    run.showBusy = [application = busyApplication](bool busy) { application->setBusy(busy); };
  }
  return runToEnd(run);
}

}  // namespace

std::optional<std::string> findOnPath(std::string_view name) {
  return findScript(name, pathVariable(), currentDirectory());
}

std::optional<std::string> findScript(std::string_view name, std::string_view pathVariable,
                                      std::string_view currentDir) {
  const std::string file(withoutTrailingBlanks(name));
  if (g_path_is_absolute(file.c_str())) {
    struct stat st;
    if (stat(file.c_str(), &st) == 0) return file;
    return std::nullopt;
  }
  for (std::string_view entry : pathEntries(pathVariable)) {
    std::string candidate = entry.front() == '/'
                                ? std::string(entry)
                                : std::string(currentDir) + "/" + std::string(entry);
    candidate = std::filesystem::path(candidate + "/" + file).lexically_normal().string();
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::chrono::milliseconds timeLimitFor(std::string_view name) { return limitsFor(name).time; }

std::size_t outputLimitFor(std::string_view name) { return limitsFor(name).outputBytes; }

std::size_t outputLineLimitFor(std::string_view name) { return limitsFor(name).outputLines; }

void showBusyOn(forms::Application* application) { busyApplication = application; }

std::vector<std::string> runScriptLines(const std::string& name, const std::string& argument) {
  return forms::splitLines(runFound(name, argument, true));
}

void runscript(const std::string& name, const std::string& argument, forms::Memo& memo) {
  memo.setLines(runScriptLines(name, argument));
}

void launchscript(const std::string& name, const std::string& argument) {
  // This waits for the script's own process; its background jobs are not ours.
  runFound(name, argument, false);
}

}  // namespace tandrel
