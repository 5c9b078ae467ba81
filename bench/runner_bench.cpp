// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// How much the command runner adds to a script's own run time: the median wall time of
// runScriptLines against the median of bash running the same script with its output discarded,
// the two measured in turn so that drift in the machine's load hits both alike.
//
//   runner_bench [--runs N]                  a small bash script: awk and sort over 30 lines
//   runner_bench [--runs N] MAP [MODE]       the map extractor joyaxes.sh on MAP (mode "axes")

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bash_run.h"
#include "bench/timing.h"
#include "runtime/runner.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using tandrel::bench::median;
using tandrel::bench::msSince;

constexpr const char* kSmallScript =
    "#!/usr/bin/bash\n"
    "# The extractor's kind of work: split map-like lines at \"=\", keep some, sort them.\n"
    "export LC_ALL=C\n"
    "tr '=' ' ' <\"$1\" | awk '$1 == \"axis\" { print $11 \"|\" $7 }' | sort -t '|' -k1,1n\n";

// 30 axis lines in a fixed shuffled order, so that sort has work to do.
std::string smallInput() {
  std::string text;
  for (int i = 0; i < 30; ++i) {
    const int target = (i * 7) % 30;
    text += "axis vendor=0x045e product=0x0028 src=" + std::to_string(i % 6) +
            " target=" + std::to_string(target) + " deadzone=" + std::to_string(i * 100) + "\n";
  }
  return text;
}

void writeFile(const fs::path& path, const std::string& text, mode_t mode) {
  std::ofstream(path) << text;
  fs::permissions(path, static_cast<fs::perms>(mode));
}

// bash runs the script as a user's shell would, with no input, output and errors discarded.
void runFromBash(const std::string& script, const std::string& argument) {
  const int status = tandrel::bench::runBash({script, argument});
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("bash failed");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 50;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "--runs") {
    runs = std::max(1, std::atoi(args[1].c_str()));
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() > 2) {
    std::fprintf(stderr, "usage: %s [--runs N] [MAP [MODE]]\n", argv[0]);
    return 2;
  }

  const fs::path dir = tandrel::bench::scratchFolder("runner_bench");
  std::string name, argument, what;
  if (args.empty()) {
    name = "small.sh";
    writeFile(dir / name, kSmallScript, 0700);
    writeFile(dir / "input.map", smallInput(), 0600);
    argument = (dir / "input.map").string();
    what = "bash: tr, awk and sort over 30 lines";
  } else {
    name = "joyaxes.sh";
    fs::copy_file(fs::path(TANDREL_SOURCE_DIR) / "scripts" / name, dir / name);
    fs::permissions(dir / name, static_cast<fs::perms>(0700));
    argument = fs::absolute(args[0]).string() + " " + (args.size() > 1 ? args[1] : "axes");
    what = "joyaxes.sh \"" + argument + "\"";
  }
  const std::string script = (dir / name).string();
  const std::string path = dir.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
  setenv("PATH", path.c_str(), 1);

  std::vector<double> runner, bash;
  size_t lines = 0;
  int status = 0;
  try {
    // One of each first, so that the files and programs are in the caches for both.
    lines = tandrel::runScriptLines(name, argument).size();
    runFromBash(script, argument);
    for (int i = 0; i < runs; ++i) {
      auto start = std::chrono::steady_clock::now();
      tandrel::runScriptLines(name, argument);
      runner.push_back(msSince(start));
      start = std::chrono::steady_clock::now();
      runFromBash(script, argument);
      bash.push_back(msSince(start));
    }
    const double r = median(runner), b = median(bash);
    std::printf("script:          %s\n", what.c_str());
    std::printf("answer lines:    %zu\n", lines);
    std::printf("runs:            %d each, interleaved\n", runs);
    std::printf("runScriptLines:  median %.3f ms\n", r);
    std::printf("bash script arg: median %.3f ms\n", b);
    std::printf("ratio:           %.3f (runner / bash)\n", r / b);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "runner_bench: %s\n", e.what());
    status = 1;
  }
  fs::remove_all(dir);
  return status;
}
