// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What opening a hand-written map of 1,000 lines costs: "Load stick selection" and "Load map key
// seq." on a map without this program's "|" data, read through the map language model, inside
// the window's process (headless: the handlers as events call them, no drawing), against the
// extractor runs that the same two loads make on a map this program wrote (four for the sticks,
// six for the buttons, by bash with their answers captured), on the same file. Also the import
// alone (parsing and sorting out what the editor shows) and one extractor run. Medians of N runs,
// measured in turn.
//
//   map_import_bench [--runs N] [--lines N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program.h"
#include "bench/map_reader_runs.h"
#include "bench/timing.h"
#include "forms/headless.h"
#include "forms/textfile.h"
#include "mapfile/map_import.h"

namespace fs = std::filesystem;

namespace {

using tandrel::bench::kButtonRuns;
using tandrel::bench::kStickRuns;
using tandrel::bench::median;
using tandrel::bench::msSince;
using tandrel::bench::timeBash;

constexpr const char* kOneRun = "answer=$(joyaxes.sh \"$1 axes\")";

// A map as people write it after joymap's manual: every kind of line the editor shows (numbers
// in hex and quotes, flags in either order, key strings, a shift line without target) and some it
// keeps (mouse targets, flags, other devices, comments), repeated over the sources so that later
// lines take the places of earlier ones, as they do in joymap.
std::string handWrittenMap(int lines) {
  const char* stick = "vendor=0x1234 product=0x0001";
  const char* pedals = "vendor=\"0x1234\" product=2";
  std::string map = "# written by hand\njoysticks 1\n";
  int written = 2;
  for (int i = 0; written < lines; ++i, ++written) {
    const int row = i % 18;
    char line[256];
    switch (i % 8) {
      case 0:
        std::snprintf(line, sizeof line, "axis %s src=%d target=joyaxis axis=%d deadzone=0x%x\n",
                      stick, row, row, i % 64);
        break;
      case 1:
        std::snprintf(line, sizeof line,
                      "axis %s src=%d target=joyaxis axis=%d flags=invert deadzone=\"%d\"\n",
                      pedals, row % 3, row, i % 50);
        break;
      case 2:
        std::snprintf(line, sizeof line, "button %s src=%d target=joybtn button=%d\n", stick, row,
                      row);
        break;
      case 3:
        std::snprintf(line, sizeof line,
                      "button %s src=%d target=kbd button=\"leftshift %c REL %c REL leftshift\"\n",
                      stick, row, 'a' + row, 'a' + row);
        break;
      case 4:
        std::snprintf(line, sizeof line,
                      "button flags=\"shift\" %s src=%d target=kbd button=\"leftctrl f%d REL f%d "
                      "REL leftctrl\"\n",
                      stick, row, 1 + row % 12, 1 + row % 12);
        break;
      case 5:
        std::snprintf(line, sizeof line, "axis %s src=%d target=mouse axis=%d speed=%d\n", stick,
                      16 + row % 2, row % 2, 100 + i);
        break;
      case 6:
        std::snprintf(line, sizeof line, "shift %s src=%d\n", stick, row);
        break;
      default:
        std::snprintf(line, sizeof line, "button %s src=%d target=kbd button=a flags=press\n",
                      pedals, row);
        break;
    }
    map += line;
  }
  return map;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 30;
  int lines = 1000;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    } else if (option == "--lines") {
      lines = std::max(3, std::atoi(argv[i + 1]));
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--lines N]\n", argv[0]);
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: %s [--runs N] [--lines N]\n", argv[0]);
    return 2;
  }

  const fs::path home = tandrel::bench::homeWithStubs("map_import_bench");

  int status = 0;
  try {
    forms::HeadlessPlatform platform;
    tandrel::Program program(platform);
    tandrel::Tjsctl& w = program.jsctl;
    w.jsdisp.userDoubleClick();
    if (w.tmpcombo.itemCount() != 2) throw std::runtime_error("the two joysticks were not listed");
    const std::string map = (home / "joymapx" / "handwritten.map").string();
    const std::string text = handWrittenMap(lines);
    std::ofstream(map) << text;

    std::vector<double> window, firstLoad, importOnly, extractor, oneRun;
    size_t shownRows = 0;
    size_t kept = 0;
    for (int run = 0; run < runs; ++run) {
      platform.messages.clear();
      const auto start = std::chrono::steady_clock::now();
      for (const char* button : {"loadsticks", "loadmapbut"}) {
        platform.fileAnswers.push_back(map);
        w.control<forms::Button>(button).userClick();
        if (firstLoad.size() == window.size()) firstLoad.push_back(msSince(start));
      }
      window.push_back(msSince(start));
      if (!platform.errors.empty()) throw std::runtime_error(platform.errors.front());
      if (platform.messages.size() != 2) throw std::runtime_error("the loads told nothing");

      const auto importStart = std::chrono::steady_clock::now();
      const tandrel::ImportedMap imported =
          tandrel::importMap(text, [&](const std::string& id) { return w.findstick(id); });
      importOnly.push_back(msSince(importStart));
      kept = imported.unshown.size();
      shownRows = 0;
      for (const auto& axis : imported.axes) shownRows += axis.has_value();

      extractor.push_back(timeBash(kStickRuns, map) + timeBash(kButtonRuns, map));
      oneRun.push_back(timeBash(kOneRun, map));
    }
    const double open = median(window);
    const double reference = median(extractor);
    std::printf("map_import_bench: a hand-written map of %d lines (%zu bytes), %d runs, medians\n",
                lines, text.size(), runs);
    std::printf("  both loads through the model, in the window's process: %8.2f ms\n", open);
    std::printf("    of which the import alone (parse, what the editor shows): %8.2f ms\n",
                median(importOnly));
    std::printf("  the ten extractor runs of both loads on the same file:  %8.2f ms\n", reference);
    std::printf("  one extractor run (axes) on the same file:              %8.2f ms\n",
                median(oneRun));
    std::printf("  ratio, model / extractor runs: %.3fx (target 0.2x)\n", open / reference);
    std::printf(
        "  one load (Load stick selection) through the model:        %8.2f ms, %.3fx one "
        "extractor run\n",
        median(firstLoad), median(firstLoad) / median(oneRun));
    std::printf("  %zu axis rows shown, %zu lines kept\n", shownRows, kept);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "map_import_bench: %s\n", error.what());
    status = 1;
  }
  fs::remove_all(home);
  return status;
}
