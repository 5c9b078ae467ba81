// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// How long the map check takes on a full map as the writer builds it: 18 axes, each with its
// shifted copy, and 36 button lines (18 per layer) that type keys. Prints the median and the
// slowest of a series of checks.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "editor/translatekeys.h"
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
  // Sequences of up to 16 events, the most joymap plays, with shifted letters and modifiers.
  const char* sequences[] = {"[leftctrl]c", "Hi", "[f1]", "abcdefg", "[leftalt][f4]", "[num1]x"};
  for (tandrel::Layer layer : {tandrel::Layer::Unshifted, tandrel::Layer::Shifted}) {
    for (int n = 0; n < 18; ++n) {
      const std::string keys = sequences[n % 6];
      lines.push_back(tandrel::buttonLine(layer, {.button = n,
                                                  .stickId = id,
                                                  .deviceName = name,
                                                  .keyboard = true,
                                                  .code = tandrel::translatekeys(keys),
                                                  .keySequence = keys,
                                                  .shiftButton = n == 2}));
    }
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;
  const std::string map = fullMap();
  const size_t findings = tandrel::checkMap(map).size();
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const auto found = tandrel::checkMap(map);
    times.push_back(tandrel::bench::msSince(start) * 1000);
    if (found.size() != findings) return 1;
  }
  std::printf(
      "map check of a full map (%zu bytes, 18 axes with copies, 36 button lines, %zu "
      "findings), %d runs: median %.1f us, slowest %.1f us\n",
      map.size(), findings, runs, tandrel::bench::median(times),
      *std::max_element(times.begin(), times.end()));
  return findings == 0 ? 0 : 1;
}
