// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "launch_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace tandrel::testing {

namespace {

// Records its name and arguments (the count, then each argument, all NUL-ended) in a file of its
// own, renamed into place only when complete. As xterm it then runs what follows -e. It makes no
// folder: a run that outlives its test has nowhere to write and leaves nothing behind.
constexpr const char* kRecorder = R"(#!/bin/bash
me=${0##*/}
part=$HOME/records/.$me.$$
{
  printf '%s\0' "$#"
  if (($#)); then printf '%s\0' "$@"; fi
} >"$part" || exit 1
mv "$part" "$HOME/records/$me.$$.$EPOCHREALTIME"
[[ $me == xterm ]] || exit 0
while (($#)); do
  case $1 in
    -T) shift; if (($#)); then shift; fi ;;
    -e) shift; if (($#)); then exec "$@"; fi; exit 0 ;;
    *) shift ;;
  esac
done
)";

std::vector<Record> readRecords(const std::string& dir) {
  std::vector<Record> runs;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with('.')) continue;
    std::vector<std::string> fields = nulFields(readFile(entry.path().string()));
    const std::string program = file.substr(0, file.find('.'));
    if (fields.empty() || fields[0] != std::to_string(fields.size() - 1)) {
      ADD_FAILURE() << "a malformed record of " << program << ": "
                    << ::testing::PrintToString(fields);
      continue;
    }
    runs.push_back({program, Argv(fields.begin() + 1, fields.end())});
  }
  std::sort(runs.begin(), runs.end());
  return runs;
}

}  // namespace

void PrintTo(const Record& record, std::ostream* out) {
  *out << record.program << " " << ::testing::PrintToString(record.args);
}

std::vector<Record> withWhatXtermRuns(const std::vector<Argv>& xtermArgs) {
  std::vector<Record> runs;
  for (const Argv& args : xtermArgs) {
    runs.push_back({"xterm", args});
    const auto e = std::find(args.begin(), args.end(), "-e");
    if (e != args.end() && e + 1 != args.end()) runs.push_back({*(e + 1), Argv(e + 2, args.end())});
  }
  std::sort(runs.begin(), runs.end());
  return runs;
}

LaunchFixture::LaunchFixture()
    : savedCwd_(fs::current_path()), uinput_("TANDREL_UINPUT", home() + "/uinput") {
  writeFile(home() + "/uinput", "");
  fs::create_directory(records());
  for (const char* name : {"xterm", "loadmap", "mygame"}) writeStub(name, kRecorder);
  fs::current_path(home());
}

LaunchFixture::~LaunchFixture() { fs::current_path(savedCwd_); }

int LaunchFixture::runnerStarts() const {
  std::ifstream in(home() + "/rcdoit.pid");
  int lines = 0;
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(line.starts_with("pid ")) << line;
    ++lines;
  }
  return lines;
}

std::vector<Record> LaunchFixture::waitForRuns(size_t count,
                                               std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::vector<Record> runs = readRecords(records());
    if (runs.size() >= count || std::chrono::steady_clock::now() >= deadline) return runs;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace tandrel::testing
