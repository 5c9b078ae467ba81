// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// How long joystick discovery's lister takes: the median wall time of joyls.sh, run through the
// command runner as discovery runs it, over a device list with four joysticks (js0, js1, js2,
// js10) and a stand-in jscal.
//
//   joyls_bench [RUNS]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "runtime/runner.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  const fs::path source = TANDREL_SOURCE_DIR;
  const fs::path dir = tandrel::bench::scratchFolder("joyls_bench");
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "nodes");
  for (const char* script : {"joyls.sh", "joyaxes.sh"}) {
    fs::copy_file(source / "scripts" / script, dir / "bin" / script);
  }
  fs::copy_file(source / "tests/scripts/stubs/jscal", dir / "bin/jscal");
  for (const char* node : {"js0", "js1", "js2", "js10", "event4"})
    std::ofstream(dir / "nodes" / node);

  const std::string path = (dir / "bin").string() + ":" + std::getenv("PATH");
  setenv("PATH", path.c_str(), 1);
  setenv("JOYLS_DEVICES", (source / "tests/fixtures/devices/joysticks").c_str(), 1);
  setenv("JOYLS_NODES", (dir / "nodes").c_str(), 1);
  setenv("JSCAL_MAPPINGS", (source / "tests/fixtures/devices/jscal-mappings").c_str(), 1);

  int status = 0;
  try {
    const size_t sticks = tandrel::runScriptLines("joyls.sh", "").size();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
      const auto start = std::chrono::steady_clock::now();
      tandrel::runScriptLines("joyls.sh", "");
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
    std::sort(times.begin(), times.end());
    std::printf("joyls.sh over %zu joysticks, %d runs: median %.1f ms (min %.1f, max %.1f)\n",
                sticks, runs, times[times.size() / 2], times.front(), times.back());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "joyls_bench: %s\n", e.what());
    status = 1;
  }
  fs::remove_all(dir);
  return status;
}
