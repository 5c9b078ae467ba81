// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What the map-loading benchmarks share: the two stub programs the window runs while it starts,
// and the extractor runs the two map readers make, as bash would make them, timed.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/timing.h"

extern char** environ;

namespace tandrel::bench {

// Two joysticks, as the lister would print them.
inline constexpr const char* kLister =
    "#!/bin/sh\n"
    "echo '\"Flight Stick\":0,1,6:288,289,290,291:vendor=0x1234 product=0x0001'\n"
    "echo '\"Rudder Pedals\":0,1,2:288:vendor=0x1234 product=0x0002'\n";
// The window looks for jscal on PATH before it lists the sticks; the stub lister never calls it.
inline constexpr const char* kJscal = "#!/bin/sh\nexit 0\n";

// A scratch HOME named after the benchmark, whose PATH finds the two stubs first and then the
// helper scripts the window installs; HOME and PATH are set to them. Returns the folder.
inline std::filesystem::path homeWithStubs(const char* benchmark) {
  namespace fs = std::filesystem;
  const fs::path home = scratchFolder(benchmark);
  fs::create_directory(home / "stubs");
  for (const auto& [name, text] : {std::pair{"joyls.sh", kLister}, std::pair{"jscal", kJscal}}) {
    std::ofstream(home / "stubs" / name) << text;
    fs::permissions(home / "stubs" / name, fs::perms::owner_all);
  }
  setenv("HOME", home.c_str(), 1);
  const std::string path = home.string() + "/stubs:" + home.string() + "/bin:/usr/bin:/bin";
  setenv("PATH", path.c_str(), 1);
  return home;
}

// The readers' extractor runs: the answer of each captured.
inline constexpr const char* kStickRuns =
    "for mode in ' axes' ' deadzones ' ' invert ' ' axis'; do answer=$(joyaxes.sh \"$1$mode\"); "
    "done";
inline constexpr const char* kButtonRuns =
    "for mode in ' btnsnorm' ' shiftbtn ' ' btnshifted' ' joybtnsnorm' ' joybtnshifted' ' butes'; "
    "do answer=$(joyaxes.sh \"$1$mode\"); done";

// Wall time in milliseconds of bash -c commands with the map path as $1; throws when bash cannot
// start or fails.
inline double timeBash(const char* commands, const std::string& map) {
  char* argv[] = {const_cast<char*>("bash"),      const_cast<char*>("-c"),
                  const_cast<char*>(commands),    const_cast<char*>("bash"),
                  const_cast<char*>(map.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "bash", nullptr, nullptr, argv, environ) != 0) {
    throw std::runtime_error("cannot start bash");
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("bash failed");
  return msSince(start);
}

}  // namespace tandrel::bench
