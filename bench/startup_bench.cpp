// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Start-up benchmark: how long the user waits for the main window, next to a truly bare GTK 2
// window holding the same number and kinds of widgets (bare_window, a program of its own that
// links GTK alone), and next to that window once more with some of its labels in the fonts the
// main window's design uses besides the theme's: each font costs GTK its own matching, metrics
// and glyphs, which any window showing those texts pays. For each it reports, as medians of
// several runs started one after the other:
//
//   exec -> mapped      the window is on screen
//   exec -> first idle  mapped, drawn, active, and nothing left pending in the main loop at any
//                       priority (the program's deferred work and its first activation are done)
//   peak RSS            the most memory the process held up to then
//
// first without a window manager (the program takes the focus itself), then under evilwm, and
// the most rectangles of a window region that a windowless widget's drawing clipped against.
// The times come from startup_probe, a GTK module loaded into both programs. Then it opens the
// help window ("Show short Help") and reports how much resident memory that adds.
//
//   startup_bench PROGRAM [RUNS]   (needs DISPLAY: an X server without a window manager; the
//                                   bare window and the probe are looked for beside this program)
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "forms/controls.h"
#include "forms/headless.h"
#include "runtime/workspace.h"
#include "ui/tjsctl.h"

namespace {

using tandrel::bench::median;

// How many widgets of each kind the main window shows, and its size.
struct Census {
  int labels = 0, buttons = 0, edits = 0, memos = 0, combos = 0, checks = 0, groups = 0,
      groupItems = 0;
  int width = 0, height = 0;
  std::vector<forms::Font> fonts;  // besides the theme's, each once
  int widgets() const {
    return labels + buttons + edits + memos + combos + checks + groups + groupItems;
  }
};

Census countMainWindow() {
  forms::HeadlessPlatform platform;
  forms::Application application(platform);
  tandrel::Workspace workspace;
  tandrel::Tjsctl jsctl(application, workspace);
  Census c;
  c.width = jsctl.bounds().width;
  c.height = jsctl.bounds().height;
  for (const auto& control : jsctl.controls()) {
    if (control->isBuffer()) continue;
    forms::Control* p = control.get();
    if (p->font() != forms::Font{} &&
        std::find(c.fonts.begin(), c.fonts.end(), p->font()) == c.fonts.end()) {
      c.fonts.push_back(p->font());
    }
    if (dynamic_cast<forms::Label*>(p)) ++c.labels;
    if (dynamic_cast<forms::Button*>(p)) ++c.buttons;
    if (dynamic_cast<forms::Edit*>(p)) ++c.edits;
    if (dynamic_cast<forms::Memo*>(p)) ++c.memos;
    if (dynamic_cast<forms::ComboBox*>(p)) ++c.combos;
    if (dynamic_cast<forms::CheckBox*>(p)) ++c.checks;
    if (auto* g = dynamic_cast<forms::CheckGroup*>(p)) {
      ++c.groups;
      c.groupItems += g->itemCount();
    }
  }
  return c;
}

// A font as a Pango font description; what it leaves out is the theme's. The benchmark runs at
// the design's density, where design pixels are screen pixels.
std::string fontDescription(const forms::Font& font) {
  std::string description = font.family;
  if (font.bold) description += " Bold";
  if (font.pixelSize > 0) description += " " + std::to_string(font.pixelSize) + "px";
  return description;
}

std::vector<std::string> bareWindowCommand(const std::string& program, const Census& c,
                                           bool designFonts) {
  auto kind = [](const char* name, int count) {
    return std::string(name) + "=" + std::to_string(count);
  };
  std::vector<std::string> command = {
      program,
      std::to_string(c.width) + "x" + std::to_string(c.height),
      kind("label", c.labels),
      kind("button", c.buttons),
      kind("edit", c.edits),
      kind("memo", c.memos),
      kind("combo", c.combos),
      kind("check", c.checks),
      kind("group", c.groups) + "x" + std::to_string(c.groupItems / std::max(1, c.groups))};
  if (designFonts) {
    for (const forms::Font& font : c.fonts) command.push_back("font=" + fontDescription(font));
  }
  return command;
}

long long monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Sample {
  double mappedMs = 0, exposedMs = 0, activeMs = 0, idleMs = 0, cpuMs = 0;
  int rectangles = 0;
  long peakKb = 0;
  // Resident memory at the first idle, and once the window opened by a click is idle.
  long residentKb = 0, openedKb = 0;
};

// The home made for the measured programs, removed on every way out.
std::string benchHome;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "startup_bench: %s\n", message.c_str());
  if (!benchHome.empty()) std::filesystem::remove_all(benchHome);
  std::exit(2);
}

// The X server tears down the windows of a program that ended after the program is gone, and it
// serves one client at a time: a start that followed at once would wait for that. Each start
// gets a server that has finished with the one before, as a start by a user does: a round trip
// on a new connection, then a short pause for the server to go quiet.
void settleServer() {
  if (Display* display = XOpenDisplay(nullptr)) {
    XSync(display, False);
    XCloseDisplay(display);
  }
  usleep(50 * 1000);
}

// Starts the command with the probe loaded, reads the probe's lines, ends the program and reads
// its peak RSS. With `click`, the probe clicks that button at the first idle and reports on the
// window it opens.
Sample measure(const std::vector<std::string>& args, const std::string& probe,
               const char* click = nullptr) {
  int fds[2];
  if (pipe(fds) != 0) fail("no pipe");
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string fd = std::to_string(fds[1]);
  const long long start = monotonicNs();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    setenv("STARTUP_PROBE_FD", fd.c_str(), 1);
    setenv("GTK_MODULES", probe.c_str(), 1);
    if (click) setenv("STARTUP_PROBE_CLICK", click, 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string line;
  pollfd wait{fds[0], POLLIN, 0};
  char buffer[256];
  const size_t lines = click ? 2 : 1;
  auto linesRead = [&] { return static_cast<size_t>(std::count(line.begin(), line.end(), '\n')); };
  while (linesRead() < lines && poll(&wait, 1, 20000) > 0) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  kill(pid, SIGTERM);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  settleServer();
  long long mapped = 0, exposed = 0, active = 0, idle = 0, cpu = 0;
  Sample s;
  if (std::sscanf(line.c_str(),
                  "mapped %lld exposed %lld active %lld idle %lld rectangles %d rss %ld cpu %lld",
                  &mapped, &exposed, &active, &idle, &s.rectangles, &s.residentKb, &cpu) != 7) {
    fail(args[0] + " did not reach its first idle (probe said: \"" + line + "\")");
  }
  const size_t second = line.find('\n') + 1;
  long long opened = 0;
  if (click &&
      std::sscanf(line.c_str() + second, "opened %lld rss %ld", &opened, &s.openedKb) != 2) {
    fail(args[0] + " did not open a window for " + click + " (probe said: \"" + line + "\")");
  }
  auto ms = [start](long long at) { return static_cast<double>(at - start) / 1e6; };
  s.mappedMs = ms(mapped);
  s.exposedMs = ms(exposed);
  s.activeMs = ms(active);
  s.idleMs = ms(idle);
  s.cpuMs = static_cast<double>(cpu) / 1e3;
  s.peakKb = usage.ru_maxrss;
  return s;
}

struct Series {
  std::vector<Sample> samples;
  template <typename F>
  double med(F field) const {
    std::vector<double> values;
    for (const Sample& s : samples) values.push_back(static_cast<double>(field(s)));
    return median(values);
  }
  double mapped() const {
    return med([](const Sample& s) { return s.mappedMs; });
  }
  double idle() const {
    return med([](const Sample& s) { return s.idleMs; });
  }
  // The first and third quartile of the first idle: how far the runs spread.
  std::pair<double, double> idleQuartiles() const {
    std::vector<double> values;
    for (const Sample& s : samples) values.push_back(s.idleMs);
    std::sort(values.begin(), values.end());
    if (values.empty()) return {0, 0};
    return {values[(values.size() - 1) / 4], values[(values.size() - 1) * 3 / 4]};
  }
  double cpu() const {
    return med([](const Sample& s) { return s.cpuMs; });
  }
  double peakMb() const {
    return med([](const Sample& s) { return s.peakKb; }) / 1024.0;
  }
  double rectangles() const {
    return med([](const Sample& s) { return s.rectangles; });
  }
  double openedGrowthMb() const {
    return med([](const Sample& s) { return s.openedKb - s.residentKb; }) / 1024.0;
  }
};

// Without a window manager the X focus follows the pointer: keep it off both windows, so that
// a window is active only when it takes the focus itself.
void movePointerAside() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("no X display");
  const Screen* screen = DefaultScreenOfDisplay(display);
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, WidthOfScreen(screen) - 1,
               HeightOfScreen(screen) - 1);
  XCloseDisplay(display);
}

// Starts evilwm and waits until it has taken over the screen's top-level windows; -1 when it
// does not start.
pid_t startWindowManager() {
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("evilwm", "evilwm", "-fn", "fixed", static_cast<char*>(nullptr));
    _exit(127);
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("no X display");
  for (int tries = 0; tries < 500; ++tries) {
    XWindowAttributes root{};
    XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    if (root.all_event_masks & SubstructureRedirectMask) {
      XCloseDisplay(display);
      return pid;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      XCloseDisplay(display);
      return -1;
    }
    usleep(10 * 1000);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return -1;
}

void report(const char* heading, int runs, const Series& program, const Series& bare,
            const Series& fonts) {
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("%s, median of %d runs (first idle: quartiles in brackets)\n", heading, runs);
  std::printf(
      "                     exec->mapped  exec->first idle               CPU to idle  peak RSS  "
      "clip rectangles\n");
  auto row = [](const char* name, const Series& s) {
    const auto [q1, q3] = s.idleQuartiles();
    std::printf("%-20s %9.1f ms  %8.1f ms [%5.1f-%5.1f]  %8.1f ms  %6.2f MB  %7.0f\n", name,
                s.mapped(), s.idle(), q1, q3, s.cpu(), s.peakMb(), s.rectangles());
  };
  auto ratios = [&](const char* name, const Series& reference) {
    std::printf("%-20s %9.2f x   %8.2f x                %8.2f x   %6.3f x\n", name,
                ratio(program.mapped(), reference.mapped()),
                ratio(program.idle(), reference.idle()), ratio(program.cpu(), reference.cpu()),
                ratio(program.peakMb(), reference.peakMb()));
  };
  row("tandrelui", program);
  row("bare GTK 2 window", bare);
  row("  + design fonts", fonts);
  ratios("ratio to bare", bare);
  std::printf("target               %9.2f x   %8.2f x                %8s     %6.3f x\n", 1.1, 1.3,
              "", 1.15);
  ratios("ratio to + fonts", fonts);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_bench PROGRAM [RUNS]\n");
    return 2;
  }
  const int runs = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 9;
  const Census census = countMainWindow();
  const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
  const std::string probe = (here / "libstartup_probe.so").string();
  const std::vector<std::string> program = {argv[1]};
  const std::string bareWindow = (here / "bare_window").string();
  const std::vector<std::string> bare = bareWindowCommand(bareWindow, census, false);
  const std::vector<std::string> withFonts = bareWindowCommand(bareWindow, census, true);

  // A home of its own, made once, so every measured start finds its folders and scripts, and
  // its lister on PATH; no joystick is attached.
  char homeTemplate[] = "/tmp/tandrel-bench-XXXXXX";
  const std::string home = mkdtemp(homeTemplate);
  benchHome = home;
  const std::string devices = home + "/no-devices";
  std::ofstream(devices).close();
  std::filesystem::create_directory(home + "/no-nodes");
  setenv("HOME", home.c_str(), 1);
  setenv("PATH", (home + "/bin:" + std::getenv("PATH")).c_str(), 1);
  setenv("JOYLS_DEVICES", devices.c_str(), 1);
  setenv("JOYLS_NODES", (home + "/no-nodes").c_str(), 1);

  std::printf(
      "main window: %dx%d, %d widgets (%d labels, %d buttons, %d edits, %d memos, "
      "%d combo boxes, %d check boxes, %d check groups with %d items)\ndesign fonts besides the "
      "theme's:",
      census.width, census.height, census.widgets(), census.labels, census.buttons, census.edits,
      census.memos, census.combos, census.checks, census.groups, census.groupItems);
  for (const forms::Font& font : census.fonts)
    std::printf(" \"%s\"", fontDescription(font).c_str());
  std::printf("\n\n");

  auto series = [&](const char* heading) {
    movePointerAside();
    measure(program, probe);  // the first start installs the scripts; all three warm the caches
    measure(bare, probe);
    measure(withFonts, probe);
    Series p, b, f;
    for (int i = 0; i < runs; ++i) {
      p.samples.push_back(measure(program, probe));
      b.samples.push_back(measure(bare, probe));
      f.samples.push_back(measure(withFonts, probe));
    }
    report(heading, runs, p, b, f);
  };
  series("without a window manager");
  {
    Series help;
    for (int i = 0; i < runs; ++i) help.samples.push_back(measure(program, probe, "showUIhelp"));
    std::printf(
        "\nhelp window opened (\"Show short Help\"), median of %d runs: resident memory "
        "%+.1f MB (target: +3.0 MB at most)\n",
        runs, help.openedGrowthMb());
  }
  std::printf("\n");
  const pid_t wm = startWindowManager();
  if (wm > 0) {
    series("under evilwm");
    kill(wm, SIGTERM);
    waitpid(wm, nullptr, 0);
  } else {
    std::printf("under evilwm: evilwm did not start (is it installed?)\n");
  }
  std::filesystem::remove_all(home);
  return 0;
}
