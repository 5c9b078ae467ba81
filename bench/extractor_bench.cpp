// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// How the map extractor's run time grows with the map: every map mode of joyaxes.sh over generated
// maps of growing size, each cell the median wall time of a few runs of bash on the script.
//
//   extractor_bench [--runs N] [--limit SECONDS] [SCRIPT]
//
// SCRIPT defaults to the extractor of the source tree. Three kinds of map: many axis lines (all
// of them kept and sorted by the ordering modes), many button lines of both layers with
// backslashes in their key texts, and two long lines (an axis line and a key line, each of the
// given length). Once a mode takes longer than the limit (10 s) on a map, the larger maps of that
// kind skip it ("-").

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bash_run.h"
#include "bench/timing.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using tandrel::bench::median;
using tandrel::bench::msSince;

const std::vector<std::string> kModes = {"axes",     "axis",       "deadzones",   "invert",
                                         "btnsnorm", "btnshifted", "joybtnsnorm", "joybtnshifted",
                                         "shiftbtn", "butes",      "btnscomment"};

// Axis lines whose target axes come in a scrambled order, some with a deadzone or inverted.
std::string axisLines(long count) {
  std::string text;
  for (long i = 0; i < count; ++i) {
    const long target = (i * 7919) % 18;
    text += "axis vendor=0x1234 product=0x000" + std::to_string(i % 3) +
            " src=" + std::to_string(i % 7) + " target=joyaxis axis=" + std::to_string(target) +
            (i % 2 ? " deadzone=" + std::to_string(i % 40) : "") + (i % 3 ? " flags=invert" : "") +
            "  #   X axis \"Stick\":|vendor=0x1234 product=0x0001\n";
  }
  return text;
}

// Keyboard and joystick button lines of both layers, a shift line now and then; the key texts
// hold backslashes, and every 50th line ends in one, joining the next.
std::string buttonLines(long count) {
  static const char* const kKinds[] = {
      "button vendor=0x1234 product=0x0001 src=%ld  target=kbd button=\"a REL a\" #\"S\":|a\\\\b\\ "
      "c",
      "button vendor=0x1234 product=0x0001 src=%ld flags=shift  target=kbd button=\"b REL b\" "
      "#\"S\":|[f1]\\x",
      "button vendor=0x1234 product=0x0001 src=%ld  target=joybtn button=3 # \"\"S\":|#c#d",
      "button vendor=0x1234 product=0x0001 src=%ld flags=shift  target=joybtn button=4 # "
      "\"\"S\":|",
      "shift vendor=0x1234 product=0x0001 src=%ld  target=kbd button=\"leftshift\" "
      "#\"S\":|[leftshift]"};
  std::string text;
  char line[256];
  for (long i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, kKinds[i % 5], i % 18);
    text += line;
    text += i % 50 == 49 ? "\\\n" : "\n";
  }
  return text;
}

// Text of the given length made of words, blanks and backslashes in a repeating pattern.
std::string filler(long length) {
  static const std::string kPattern = "ab\\c d\\\\e  f\\ g";
  std::string text;
  text.reserve(static_cast<size_t>(length));
  while (static_cast<long>(text.size()) < length) text += kPattern;
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string longLines(long length) {
  return "axis vendor=0x1234 product=0x0001 src=1 target=joyaxis axis=4 deadzone=5 flags=invert #" +
         filler(length) +
         "\nbutton vendor=0x1234 product=0x0001 src=2  target=kbd button=\"a\" #|" +
         filler(length) + "\n";
}

// bash runs the extractor on the map as the user's shell would, its output discarded.
void runExtractor(const std::string& script, const std::string& map, const std::string& mode) {
  const int status = tandrel::bench::runBash({script, map, mode}, true);
  if (!WIFEXITED(status)) throw std::runtime_error("the extractor did not end normally");
}

struct MapKind {
  const char* title;
  const char* sizeName;
  std::vector<long> sizes;
  std::function<std::string(long)> make;
};

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  double limitMs = 10000;
  std::string script = std::string(TANDREL_SOURCE_DIR) + "/scripts/joyaxes.sh";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--limit" && i + 1 < argc) {
      limitMs = 1000 * std::atof(argv[++i]);
    } else if (!arg.empty() && arg[0] != '-') {
      script = fs::absolute(arg).string();
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--limit SECONDS] [SCRIPT]\n", argv[0]);
      return 2;
    }
  }

  const fs::path dir = tandrel::bench::scratchFolder("extractor_bench");
  const std::vector<MapKind> kinds = {
      {"axis lines", "lines", {1000, 10000, 50000, 100000, 200000}, axisLines},
      {"button lines", "lines", {1000, 10000, 50000, 100000, 200000}, buttonLines},
      {"two long lines", "bytes/line", {65536, 262144, 524288, 1048576, 2097152}, longLines}};

  std::printf(
      "extractor: %s\nmedian wall time of %d runs in ms; - : skipped after a run over %.0f s\n",
      script.c_str(), runs, limitMs / 1000);
  int status = 0;
  try {
    for (const MapKind& kind : kinds) {
      std::printf("\n%s\n%11s %10s", kind.title, kind.sizeName, "map bytes");
      for (const std::string& mode : kModes)
        std::printf(" %*s", std::max<int>(7, mode.size()), mode.c_str());
      std::printf("\n");
      std::vector<bool> skipped(kModes.size(), false);
      for (long size : kind.sizes) {
        const std::string map = (dir / "bench.map").string();
        const std::string text = kind.make(size);
        std::ofstream(map, std::ios::binary | std::ios::trunc) << text;
        std::printf("%11ld %10zu", size, text.size());
        for (size_t m = 0; m < kModes.size(); ++m) {
          const int width = std::max<int>(7, kModes[m].size());
          if (skipped[m]) {
            std::printf(" %*s", width, "-");
            continue;
          }
          std::vector<double> times;
          for (int r = 0; r < runs; ++r) {
            const auto start = std::chrono::steady_clock::now();
            runExtractor(script, map, kModes[m]);
            times.push_back(msSince(start));
            if (times.back() > limitMs) break;
          }
          const double ms = median(times);
          if (times.back() > limitMs) skipped[m] = true;
          std::printf(" %*.0f", width, ms);
          std::fflush(stdout);
        }
        std::printf("\n");
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "extractor_bench: %s\n", e.what());
    status = 1;
  }
  fs::remove_all(dir);
  return status;
}
