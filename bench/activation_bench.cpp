// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Activation benchmark: how long the real program takes from the window taking the focus to
// being idle again (discovery run, lists rebuilt, window drawn, deferred work done), and the
// longest time in between that its main loop could not react, with 0, 2 and 16 joysticks, and
// with 16 of which one is pulled out and put back between activations. The joysticks are
// fixtures: a device list and node files for the real installed joyls.sh, and a small compiled
// jscal stand-in (jscal_stand_in, built beside this benchmark). The focus goes out to a window of
// this benchmark and back through the X server, as when the user comes back from another
// program; the program reports its side through the activation_probe module. Beside each figure
// stands the installed lister run on its own on the same joysticks, the part of an activation
// that the window cannot make shorter.
//
//   activation_bench PROGRAM PROBE_MODULE [RUNS]   (needs DISPLAY: an X server without a window
//                                                   manager)
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/timing.h"

namespace fs = std::filesystem;

namespace {

using tandrel::bench::median;

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// One joystick's block in the kernel's device list format.
std::string deviceBlock(int n) {
  char id[64];
  std::snprintf(id, sizeof id, "%04x", 0x1000 + n);
  return "I: Bus=0003 Vendor=" + std::string(id) + " Product=c286 Version=0110\n" +
         "N: Name=\"Bench Stick " + std::to_string(n) + "\"\n" + "P: Phys=usb-0000:00:14.0-" +
         std::to_string(n) + "/input0\n" + "S: Sysfs=/devices/pci0000:00/usb1/1-" +
         std::to_string(n) + "/input/input" + std::to_string(n) + "\n" + "U: Uniq=\n" +
         "H: Handlers=event" + std::to_string(n) + " js" + std::to_string(n) + " \n" +
         "B: EV=1b\n\n";
}

// A keyboard and a mouse among the sticks, as on a real machine.
std::string deviceList(int sticks) {
  std::string list =
      "I: Bus=0011 Vendor=0001 Product=0001 Version=ab41\nN: Name=\"AT Translated Set 2 "
      "keyboard\"\nH: Handlers=sysrq kbd event0 leds\n\n"
      "I: Bus=0003 Vendor=046d Product=c077 Version=0111\nN: Name=\"USB Optical Mouse\"\n"
      "H: Handlers=mouse0 event1\n\n";
  for (int n = 0; n < sticks; ++n) list += deviceBlock(n);
  return list;
}

struct Report {
  unsigned long window = 0;
  long long focusNs = 0, idleNs = 0, stallNs = 0;
};

// The next line of the probe, or an error after the timeout.
Report readReport(int fd, std::string& pending) {
  const long long deadline = nowNs() + 10'000'000'000LL;
  for (;;) {
    const size_t end = pending.find('\n');
    if (end != std::string::npos) {
      std::istringstream line(pending.substr(0, end));
      pending.erase(0, end + 1);
      Report r;
      std::string w1, w2, w3, w4;
      line >> w1 >> r.window >> w2 >> r.focusNs >> w3 >> r.idleNs >> w4 >> r.stallNs;
      return r;
    }
    pollfd p{fd, POLLIN, 0};
    const long long left = (deadline - nowNs()) / 1000000;
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
      throw std::runtime_error("no report from the program");
    }
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) throw std::runtime_error("the program ended");
    pending.append(buffer, static_cast<size_t>(n));
  }
}

struct Figures {
  std::vector<double> idleMs, stallMs;
  // The installed lister run on its own, on the same joysticks: what a discovery costs before
  // the window does anything with the answer.
  std::vector<double> listerMs;
};

// One run of the installed lister on its own, its output going nowhere.
double timeLister(const fs::path& home) {
  const std::string lister = (home / "bin" / "joyls.sh").string();
  const long long start = nowNs();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0) _exit(126);
    execl(lister.c_str(), lister.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("joyls.sh failed");
  return static_cast<double>(nowNs() - start) / 1e6;
}

// With replugging, every other activation finds one joystick fewer than the one before, as when
// the user pulls a joystick out and puts it back: each discovery then changes every stick list.
Figures measure(const std::string& program, const std::string& probe, int sticks, bool replugging,
                int runs, Display* display, Window other) {
  const fs::path home = tandrel::bench::scratchFolder("activation_bench");
  fs::create_directories(home / "stubs");
  fs::create_directories(home / "input");
  fs::copy_file(TANDREL_JSCAL_STAND_IN, home / "stubs" / "jscal");
  std::ofstream(home / "devices") << deviceList(sticks);
  for (int n = 0; n < sticks; ++n) std::ofstream(home / "input" / ("js" + std::to_string(n)));

  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    setenv("HOME", home.c_str(), 1);
    setenv("PATH", (home.string() + "/bin:" + home.string() + "/stubs:/usr/bin:/bin").c_str(), 1);
    setenv("JOYLS_DEVICES", (home / "devices").c_str(), 1);
    setenv("JOYLS_NODES", (home / "input").c_str(), 1);
    setenv("GTK_MODULES", probe.c_str(), 1);
    setenv("ACTIVATION_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string pending;
  Figures figures;
  try {
    const Report first = readReport(fds[0], pending);  // the activation at start-up
    for (int i = 0; i < runs + 1; ++i) {
      XSetInputFocus(display, other, RevertToParent, CurrentTime);
      XSync(display, False);
      if (replugging) std::ofstream(home / "devices") << deviceList(i % 2 ? sticks - 1 : sticks);
      usleep(50 * 1000);  // the program sees the focus go
      const long long start = nowNs();
      XSetInputFocus(display, first.window, RevertToParent, CurrentTime);
      XFlush(display);
      const Report r = readReport(fds[0], pending);
      if (i == 0) continue;  // warms the caches
      figures.idleMs.push_back(static_cast<double>(r.idleNs - start) / 1e6);
      figures.stallMs.push_back(static_cast<double>(r.stallNs) / 1e6);
    }
  } catch (...) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    fs::remove_all(home);
    throw;
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  close(fds[0]);
  // The child's environment, for the lister alone.
  setenv("PATH", (home.string() + "/bin:" + home.string() + "/stubs:/usr/bin:/bin").c_str(), 1);
  setenv("JOYLS_DEVICES", (home / "devices").c_str(), 1);
  setenv("JOYLS_NODES", (home / "input").c_str(), 1);
  try {
    timeLister(home);
    for (int i = 0; i < runs; ++i) figures.listerMs.push_back(timeLister(home));
  } catch (...) {
    fs::remove_all(home);
    throw;
  }
  fs::remove_all(home);
  return figures;
}

// The floor: reading the kernel's device list in the program's own process.
double readDevicesUs(const std::string& path) {
  std::vector<double> us;
  for (int i = 0; i < 50; ++i) {
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  return median(us);
}

double maxOf(const std::vector<double>& v) {
  double m = 0;
  for (double x : v) m = std::max(m, x);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: activation_bench PROGRAM PROBE_MODULE [RUNS]\n");
    return 2;
  }
  const std::string program = fs::absolute(argv[1]);
  const std::string probe = fs::absolute(argv[2]);
  const int runs = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 20;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "activation_bench: no X display\n");
    return 2;
  }
  // Another program's window, for the focus to go to.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  const Window other =
      XCreateWindow(display, DefaultRootWindow(display), 0, 0, 16, 16, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
  XMapWindow(display, other);
  XSync(display, False);

  std::printf(
      "activation -> idle, %d runs each      median      max    longest stall (median, max)"
      "   lister alone   target\n",
      runs);
  int status = 0;
  struct Case {
    int sticks;
    bool replugging;
  };
  for (const Case c : {Case{0, false}, Case{2, false}, Case{16, false}, Case{16, true}}) {
    const int sticks = c.sticks;
    try {
      const Figures f = measure(program, probe, sticks, c.replugging, runs, display, other);
      const char* target = sticks == 2 ? "<= 16 ms" : sticks == 16 ? "<= 60 ms" : "";
      std::printf(
          "%2d joysticks%-23s %7.2f ms %7.2f ms   %7.2f ms %7.2f ms   %7.2f ms"
          "     %s\n",
          sticks, c.replugging ? ", one replugged" : "", median(f.idleMs), maxOf(f.idleMs),
          median(f.stallMs), maxOf(f.stallMs), median(f.listerMs), target);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "activation_bench: %d joysticks: %s\n", sticks, e.what());
      status = 1;
    }
  }
  std::printf("reference: one frame at 60 Hz is 16.7 ms\n");
  std::printf("floor: reading /proc/bus/input/devices in-process %.1f us (median of 50)\n",
              readDevicesUs("/proc/bus/input/devices"));
  XCloseDisplay(display);
  return status;
}
