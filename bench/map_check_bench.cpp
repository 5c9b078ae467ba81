// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// How long the map check takes: on a full map as the writer builds it (18 axes, each with its
// shifted copy, and 36 button lines, 18 per layer, that type keys), the median and the slowest of
// a series of checks; and on a hand-written map of 5,000 lines, read from its file, against one
// run of the map extractor (joyaxes.sh, mode axes, through bash) on the same file.
//
//   map_check_bench [RUNS] [EXTRACTOR RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bash_run.h"
#include "bench/timing.h"
#include "editor/translatekeys.h"
#include "forms/textfile.h"
#include "mapfile/map_check.h"
#include "mapfile/map_lines.h"

namespace {

std::string fullMap() {
  const std::string id = "vendor=0x1234 product=0x0001";
  const std::string name = "\"Flight Stick\":";
  std::vector<std::string> lines = tandrel::mapHeaderLines(name);
  for (int n = 0; n < 18; ++n) {
    const tandrel::AxisEntry axis{.axis = n,
                                  .stickId = id,
                                  .deviceName = name,
                                  .source = std::to_string(n),
                                  .deadzone = n % 2 ? "20" : "0",
                                  .inverted = n % 3 == 0};
    lines.push_back(tandrel::axisLine(axis));
    lines.push_back(tandrel::axisLine(axis, tandrel::Layer::Shifted));
  }
  // The shift button passes on as a joystick button: joymap ignores a shift line's keys.
  // Sequences of up to 16 events, the most joymap plays, with shifted letters and modifiers.
  const char* sequences[] = {"[leftctrl]c", "Hi", "[f1]", "abcdefg", "[leftalt][f4]", "[num1]x"};
  for (tandrel::Layer layer : {tandrel::Layer::Unshifted, tandrel::Layer::Shifted}) {
    for (int n = 0; n < 18; ++n) {
      const std::string keys = sequences[n % 6];
      lines.push_back(tandrel::buttonLine(layer, {.button = n,
                                                  .stickId = id,
                                                  .deviceName = name,
                                                  .keyboard = n != 2,
                                                  .code = tandrel::translatekeys(keys),
                                                  .keySequence = keys,
                                                  .shiftButton = n == 2}));
    }
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A map of `count` lines such as people write by hand: axes of three sticks with deadzones,
// ranges and flags, keyboard and joystick buttons of both layers, mouse and axis-to-key lines,
// comments and blank lines.
std::string handWrittenMap(int count) {
  static const char* const kLines[] = {
      "# stick %d, line %d",
      "axis vendor=0x046d product=0x%04x src=%d target=joyaxis axis=%d deadzone=0x10 "
      "flags=invert",
      "axis vendor=0x046d product=0x%04x src=%d target=joyaxis axis=%d min=0 max=255 "
      "flags=\"shift\"",
      "button vendor=0x046d product=0x%04x src=%d target=kbd button=\"leftctrl c REL c REL "
      "leftctrl\" # copy",
      "button vendor=0x046d product=0x%04x src=%d target=joybtn button=%d flags=shift,press",
      "axis vendor=0x046d product=0x%04x src=%d target=kbd plus=a minus=b flags=trinary",
      "button vendor=\"0x046d\" product=0x%04x src=%d target=mouse button=%d",
      "",
  };
  std::string text = "shift vendor=0x046d product=0x0001 src=20\n";
  char line[256];
  for (int i = 1; i < count; ++i) {
    const char* pattern = kLines[i % 8];
    // Each stick of the map (by product) has eight lines, most of them on sources of their own.
    std::snprintf(line, sizeof line, pattern, i / 8, i % 8, (i / 8) % 18);
    text += line;
    text += "\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int extractorRuns = argc > 2 ? std::atoi(argv[2]) : 10;
  const std::string map = fullMap();
  const size_t asking = tandrel::findingsToAsk(tandrel::checkMap(map)).size();
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const auto found = tandrel::checkMap(map);
    times.push_back(tandrel::bench::msSince(start) * 1000);
  }
  std::printf(
      "map check of a full map (%zu bytes, 18 axes with copies, 36 button lines, %zu "
      "findings that ask), %d runs: median %.1f us, slowest %.1f us\n",
      map.size(), asking, runs, tandrel::bench::median(times),
      *std::max_element(times.begin(), times.end()));

  // The hand-written map: read from its file and checked, against the extractor on that file.
  const std::filesystem::path dir = tandrel::bench::scratchFolder("map_check_bench");
  const std::string path = (dir / "hand.map").string();
  const std::string big = handWrittenMap(5000);
  forms::writeTextFileAtomically(path, big);
  const std::string script = std::string(TANDREL_SOURCE_DIR) + "/scripts/joyaxes.sh";
  // Checks and extractor runs take turns, so that both meet the machine in the same state.
  std::vector<double> checks;
  std::vector<double> extractions;
  size_t bigFindings = 0;
  const int checkRuns = std::max(1, runs / 100);
  for (int i = 0; i < std::max(checkRuns, extractorRuns); ++i) {
    if (i < checkRuns) {
      const auto start = std::chrono::steady_clock::now();
      bigFindings = tandrel::checkMap(forms::readTextFile(path)).size();
      checks.push_back(tandrel::bench::msSince(start));
    }
    if (i < extractorRuns) {
      const auto start = std::chrono::steady_clock::now();
      if (tandrel::bench::runBash({script, path, "axes"}) != 0) return 1;
      extractions.push_back(tandrel::bench::msSince(start));
    }
  }
  std::filesystem::remove_all(dir);
  const double check = tandrel::bench::median(checks);
  const double extract = tandrel::bench::median(extractions);
  // The first check of the process is told apart: it meets its memory fresh, as the single check
  // of "tandrelui --check-map" does.
  std::printf(
      "map check of a hand-written map (5000 lines, %zu bytes, %zu findings), file read "
      "included, %zu runs: median %.2f ms, the first %.2f ms; joyaxes.sh axes on the same file "
      "through bash, %d runs: median %.2f ms; ratio %.3fx, the first check %.3fx (target 0.2x)\n",
      big.size(), bigFindings, checks.size(), check, checks.front(), extractorRuns, extract,
      check / extract, checks.front() / extract);
  return asking == 0 ? 0 : 1;
}
