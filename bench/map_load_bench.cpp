// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What "Load stick selection" and "Load map key seq." cost on a full map (18 axes, 18 buttons in
// both layers): the median wall time of the two click handlers and the drawing after them, inside
// the real window process (the GTK widgetset, the window on screen, so every script start comes
// from a process of that size), next to the median of bash running the same ten extractor runs
// (four for the sticks, six for the buttons) with their answers captured. The two are measured in
// turn so that drift in the machine's load hits both alike. Only the open dialog is left out: it
// answers at once with the map. It also times one start of /bin/true from this process, by fork
// and exec (GLib's g_spawn) and by posix_spawn (the runner's way).
//
//   map_load_bench [--runs N]          (needs DISPLAY)

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glib.h>

#include "app/program.h"
#include "bench/map_reader_runs.h"
#include "bench/timing.h"
#include "forms/gtk/testing.h"
#include "forms/gtk/widgetset.h"
#include "forms/textfile.h"

namespace fs = std::filesystem;

namespace {

using tandrel::bench::kButtonRuns;
using tandrel::bench::kStickRuns;
using tandrel::bench::median;
using tandrel::bench::msSince;
using tandrel::bench::timeBash;

// Every axis and every button in use, both layers typing keys but for the shift button, B1,
// which passes its joystick button on: joymap types no keys of a shift button's line.
void fillEditor(tandrel::Tjsctl& w) {
  for (int n = 0; n < tandrel::kRows; ++n) {
    w.axdis_tab[n]->userSelect(n % 2);
    w.src_tab[n]->userSelect((n * 5) % 24);
    w.dz_tab[n]->userSetText(std::to_string(10 + n));
    w.Invertax.userSetChecked(n, n % 3 == 0);
    w.bu_tab[n]->userSelect(n % 2);
    w.normbtns.userSetChecked(n, true);
  }
  w.shiftbtn.userSelect(0);
  for (const char* prefix : {"[leftctrl]", "[leftalt]"}) {
    for (int n = 0; n < tandrel::kRows; ++n) {
      w.shftbtns.userSetChecked(n, true);
      const bool shiftButton = n == 0 && !w.shftyn.checked();
      if (shiftButton) continue;
      if (!w.keybut_tab[n]->checked()) w.keybut_tab[n]->userToggle();
      // Letters only: a digit is no key name of joymap's, and the map check would stop the save.
      w.kbdinp_tab[n]->userSetText(prefix + std::string("Key ") + static_cast<char>('a' + n));
    }
    w.control<forms::Button>("translate_btns").userClick();
    w.shftyn.userToggle();
  }
}

// The widgetset with open and save dialogs that answer at once.
class AnsweringWidgetset : public forms::gtk::Widgetset {
 public:
  using Widgetset::Widgetset;
  std::string answer;
  std::vector<std::string> errors;
  std::optional<std::string> runFileDialog(const forms::FileDialog&) override { return answer; }
  forms::ErrorAnswer errorDialog(const std::string& text) override {
    errors.push_back(text);
    return forms::ErrorAnswer::GoOn;
  }
  // A question means the map is not what the benchmark meant to measure: it is noted and
  // declined, and the run fails instead of waiting for an answer.
  bool confirm(const std::string& text, const std::string&, const std::string&) override {
    errors.push_back(text);
    return false;
  }
};

// One start of /bin/true and its end, by fork and exec or by posix_spawn.
double timeForkStart() {
  char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
  const auto start = std::chrono::steady_clock::now();
  if (!g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr)) {
    throw std::runtime_error("cannot start /bin/true");
  }
  return msSince(start);
}

double timePosixSpawn() {
  char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/true", nullptr, nullptr, argv, environ) != 0) {
    throw std::runtime_error("cannot start /bin/true");
  }
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  return msSince(start);
}

long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 30;
  if (argc == 3 && std::string(argv[1]) == "--runs") {
    runs = std::max(1, std::atoi(argv[2]));
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
    return 2;
  }

  const fs::path home = tandrel::bench::homeWithStubs("map_load_bench");

  int status = 0;
  try {
    AnsweringWidgetset platform(&argc, &argv);
    tandrel::Program program(platform);
    tandrel::Tjsctl& w = program.jsctl;
    w.show();
    if (!forms::gtk::testing::waitFor([&] { return w.joysticks.itemCount() == 2; })) {
      throw std::runtime_error("the window did not show the two joysticks");
    }
    forms::gtk::testing::pumpEvents();
    fillEditor(w);
    const std::string map = (home / "joymapx" / "full.map").string();
    platform.answer = map;
    w.control<forms::Button>("savemapbut").userClick();
    forms::gtk::testing::pumpEvents();
    if (!platform.errors.empty()) throw std::runtime_error(platform.errors.front());
    const size_t lines = forms::splitLines(forms::readTextFile(map)).size();

    auto load = [&](const char* button) {
      const auto start = std::chrono::steady_clock::now();
      w.control<forms::Button>(button).userClick();
      forms::gtk::testing::pumpEvents();
      return msSince(start);
    };
    // One of each first, so that the files and programs are in the caches for all.
    load("loadsticks");
    load("loadmapbut");
    timeBash(kStickRuns, map);
    timeBash(kButtonRuns, map);

    std::vector<double> sticks, buttons, both, bashSticks, bashButtons, bashBoth, forks, spawns;
    for (int i = 0; i < runs; ++i) {
      sticks.push_back(load("loadsticks"));
      buttons.push_back(load("loadmapbut"));
      both.push_back(sticks.back() + buttons.back());
      bashSticks.push_back(timeBash(kStickRuns, map));
      bashButtons.push_back(timeBash(kButtonRuns, map));
      bashBoth.push_back(bashSticks.back() + bashButtons.back());
      forks.push_back(timeForkStart());
      spawns.push_back(timePosixSpawn());
    }
    if (!platform.errors.empty()) throw std::runtime_error(platform.errors.front());
    if (w.caption() != "Joystick mixer control: " + map) throw std::runtime_error("load failed");

    std::printf("map:                        %zu lines (6 header, 18 axes, 36 buttons)\n", lines);
    std::printf("window process:             %.1f MB resident, window on screen\n",
                static_cast<double>(residentKb()) / 1024.0);
    std::printf("runs:                       %d each, interleaved\n", runs);
    std::printf("Load stick selection:       median %7.2f ms   bash, same 4 runs: %7.2f ms\n",
                median(sticks), median(bashSticks));
    std::printf("Load map key seq.:          median %7.2f ms   bash, same 6 runs: %7.2f ms\n",
                median(buttons), median(bashButtons));
    std::printf("both loads:                 median %7.2f ms   bash, same 10 runs: %6.2f ms\n",
                median(both), median(bashBoth));
    std::printf("ratio:                      %.3f (program / bash)\n",
                median(both) / median(bashBoth));
    std::printf("/bin/true from this process: fork+exec (g_spawn) %.3f ms, posix_spawn %.3f ms\n",
                median(forks), median(spawns));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "map_load_bench: %s\n", e.what());
    status = 1;
  }
  fs::remove_all(home);
  return status;
}
