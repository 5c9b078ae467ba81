// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// How long the check of the loader's needs takes (xterm and loadmap along PATH, the uinput
// device opened for writing) before "Start loadmap -c " hands the loader to the runner: the
// user clicks, so it must cost nothing noticeable. Runs with the program's PATH as it is, a
// stand-in loader in a folder at its end (the longest search), and a plain file standing in for
// /dev/uinput.
#include <glib.h>
#include <glib/gstdio.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "launch/loader_needs.h"

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
  char pattern[] = "/tmp/loader_needs_bench.XXXXXX";
  const std::string dir = g_mkdtemp(pattern);
  const std::string device = dir + "/uinput";
  const std::string loader = dir + "/loadmap";
  g_file_set_contents(device.c_str(), "", 0, nullptr);
  g_file_set_contents(loader.c_str(), "#!/bin/sh\n", -1, nullptr);
  g_chmod(loader.c_str(), 0755);
  setenv("TANDREL_UINPUT", device.c_str(), 1);
  const char* path = g_getenv("PATH");
  setenv("PATH", ((path ? std::string(path) + ":" : "") + dir).c_str(), 1);

  std::vector<double> times;
  int problems = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    problems += tandrel::findLoaderProblem(true).has_value();
    times.push_back(tandrel::bench::msSince(start) * 1000);
  }
  g_remove(device.c_str());
  g_remove(loader.c_str());
  g_rmdir(dir.c_str());
  std::printf("loader needs check (xterm, loadmap, uinput), median of %d: %.1f us%s\n", runs,
              tandrel::bench::median(times), problems ? " (a need was missing)" : "");
}
