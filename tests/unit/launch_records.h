// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What the launch tests share: stand-ins for xterm, joymap's loader and a game that record how
// they were started, a current folder of the test's own (runit.sh writes rcdoit.pid there), and
// reading the records back once the background jobs have written them.
#pragma once

#include <chrono>
#include <compare>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/program_fixture.h"

namespace tandrel::testing {

using Argv = std::vector<std::string>;  // the arguments after argument zero

// One start of a recording stand-in: which one, and its arguments.
struct Record {
  std::string program;  // xterm, loadmap, mygame
  Argv args;
  auto operator<=>(const Record&) const = default;
};
void PrintTo(const Record& record, std::ostream* out);

// The runs that follow from xterm starts with these arguments: each xterm itself, and what it
// runs after -e (the stand-in xterm runs it as the real one would).
std::vector<Record> withWhatXtermRuns(const std::vector<Argv>& xtermArgs);

class LaunchFixture : public ProgramFixture {
 protected:
  LaunchFixture();
  ~LaunchFixture() override;

  std::string records() const { return home() + "/records"; }
  // How many times runit.sh was started: it adds a line to rcdoit.pid before it returns, so this
  // is exact as soon as the handler is back.
  int runnerStarts() const;
  // Every run recorded once at least `count` have arrived, sorted; fewer if the wait times out.
  std::vector<Record> waitForRuns(
      size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  std::filesystem::path savedCwd_;
  // The loader may write its joystick: a plain file stands in for the uinput device.
  ScopedEnv uinput_;
};

}  // namespace tandrel::testing
