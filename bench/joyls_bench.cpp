// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// How long joystick discovery's lister takes: the median wall time of joyls.sh, run through the
// command runner as discovery runs it. First over a device list with four joysticks (js0, js1,
// js2, js10) and the script stand-in for jscal; then over generated lists of 500 and 2,000
// joysticks with the compiled stand-in (the real jscal is a compiled program), where the lister
// must stay linear: under 0.5 s and 2 s.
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

namespace {

struct Timing {
  size_t sticks;
  std::vector<double> ms;
};

Timing timeListings(int runs) {
  Timing timing{tandrel::runScriptLines("joyls.sh", "").size(), {}};
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    tandrel::runScriptLines("joyls.sh", "");
    timing.ms.push_back(tandrel::bench::msSince(start));
  }
  std::sort(timing.ms.begin(), timing.ms.end());
  return timing;
}

// A device list in the kernel's form with `count` joysticks, each with its node file.
void makeJoysticks(const fs::path& devices, const fs::path& nodes, int count) {
  fs::create_directories(nodes);
  std::ofstream out(devices);
  for (int i = 0; i < count; ++i) {
    char block[512];
    std::snprintf(block, sizeof block,
                  "I: Bus=0003 Vendor=%04x Product=c%03x Version=0110\n"
                  "N: Name=\"Generated Stick %d\"\n"
                  "P: Phys=usb-0000:00:14.0-%d/input0\n"
                  "S: Sysfs=/devices/pci0000:00/usb1/1-%d/input/input%d\n"
                  "U: Uniq=\n"
                  "H: Handlers=event%d js%d \n"
                  "B: PROP=0\nB: EV=1b\n\n",
                  i % 0x10000, i % 0x1000, i, i, i, i, i, i);
    out << block;
    std::ofstream(nodes / ("js" + std::to_string(i)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  const fs::path source = TANDREL_SOURCE_DIR;
  const fs::path dir = tandrel::bench::scratchFolder("joyls_bench");
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "compiled");
  fs::create_directories(dir / "nodes");
  for (const char* script : {"joyls.sh", "joyaxes.sh"}) {
    fs::copy_file(source / "scripts" / script, dir / "bin" / script);
  }
  fs::copy_file(source / "tests/scripts/stubs/jscal", dir / "bin/jscal");
  fs::copy_file(TANDREL_JSCAL_STAND_IN, dir / "compiled/jscal");
  for (const char* node : {"js0", "js1", "js2", "js10", "event4"})
    std::ofstream(dir / "nodes" / node);

  const std::string systemPath = std::getenv("PATH");
  setenv("PATH", ((dir / "bin").string() + ":" + systemPath).c_str(), 1);
  setenv("JOYLS_DEVICES", (source / "tests/fixtures/devices/joysticks").c_str(), 1);
  setenv("JOYLS_NODES", (dir / "nodes").c_str(), 1);
  setenv("JSCAL_MAPPINGS", (source / "tests/fixtures/devices/jscal-mappings").c_str(), 1);

  int status = 0;
  try {
    const Timing four = timeListings(runs);
    std::printf("joyls.sh over %zu joysticks, %d runs: median %.1f ms (min %.1f, max %.1f)\n",
                four.sticks, runs, tandrel::bench::median(four.ms), four.ms.front(),
                four.ms.back());

    // The compiled jscal ahead of the script stand-in.
    setenv("PATH",
           ((dir / "compiled").string() + ":" + (dir / "bin").string() + ":" + systemPath).c_str(),
           1);
    const struct {
      int sticks;
      double targetMs;
    } many[] = {{500, 500}, {2000, 2000}};
    for (const auto& size : many) {
      const fs::path folder = dir / ("many" + std::to_string(size.sticks));
      makeJoysticks(folder / "devices", folder / "nodes", size.sticks);
      setenv("JOYLS_DEVICES", (folder / "devices").c_str(), 1);
      setenv("JOYLS_NODES", (folder / "nodes").c_str(), 1);
      const int manyRuns = std::max(1, std::min(runs, 5));
      const Timing timing = timeListings(manyRuns);
      const double median = tandrel::bench::median(timing.ms);
      std::printf(
          "joyls.sh over %zu joysticks, %d runs: median %.0f ms (min %.0f, max %.0f), "
          "%.2f ms a joystick; target %.0f ms: %s\n",
          timing.sticks, manyRuns, median, timing.ms.front(), timing.ms.back(),
          median / static_cast<double>(size.sticks), size.targetMs,
          median < size.targetMs ? "met" : "MISSED");
      if (timing.sticks != static_cast<size_t>(size.sticks)) {
        std::fprintf(stderr, "joyls_bench: %zu stick lines for %d joysticks\n", timing.sticks,
                     size.sticks);
        status = 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "joyls_bench: %s\n", e.what());
    status = 1;
  }
  fs::remove_all(dir);
  return status;
}
