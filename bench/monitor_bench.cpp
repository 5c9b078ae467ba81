// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The stick monitor inside the real window process (GTK widgetset, windows on screen), reading a
// FIFO that stands in for a joystick node:
//  - latency: a js_event record written into the node until the bar that shows it is drawn (the
//    end of the drawing area's expose), one record at a time with a pause between, so that each
//    starts a frame of its own;
//  - load: the processor time of the whole window process (all its threads) while a child
//    process writes records at a steady rate, as a share of one core.
//
//   monitor_bench [--samples N] [--rate EVENTS_PER_SECOND] [--seconds S]   (needs DISPLAY)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "app/program.h"
#include "bench/timing.h"
#include "forms/gtk/testing.h"
#include "forms/gtk/widgetset.h"
#include "monitor/js_events.h"
#include "ui/tstickmon.h"

namespace fs = std::filesystem;

namespace {

using tandrel::bench::median;

constexpr const char* kLister =
    "#!/bin/sh\necho '\"Bench Stick\":0,1,6:288,289,290,291:vendor=0x1234 product=0x0001'\n";
constexpr const char* kJscal = "#!/bin/sh\nexit 0\n";

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::chrono::steady_clock::time_point lastDrawn;
int draws = 0;

gboolean noteDrawn(GtkWidget*, GdkEventExpose*, gpointer) {
  lastDrawn = std::chrono::steady_clock::now();
  ++draws;
  return FALSE;
}

void writeAll(int fd, const std::string& bytes) {
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot write the node");
  }
}

// A child that writes `rate` records a second for `seconds`, a sweep of three axes, each record
// at its own time, and ends.
pid_t startWriter(const std::string& node, int rate, int seconds) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int fd = ::open(node.c_str(), O_WRONLY);
  if (fd < 0) _exit(1);
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  const long step = 1000000000L / rate;
  for (int i = 0; i < rate * seconds; ++i) {
    next.tv_nsec += step;
    while (next.tv_nsec >= 1000000000L) {
      next.tv_nsec -= 1000000000L;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    const int value = (i * 331) % 65535 - 32767;
    const std::string record =
        tandrel::jsEventBytes({static_cast<std::uint32_t>(i), static_cast<std::int16_t>(value),
                               false, false, static_cast<std::uint8_t>(i % 3)});
    if (::write(fd, record.data(), record.size()) < 0) _exit(1);
  }
  _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  int samples = 200, rate = 1000, seconds = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--samples") samples = std::atoi(argv[i + 1]);
    if (option == "--rate") rate = std::atoi(argv[i + 1]);
    if (option == "--seconds") seconds = std::atoi(argv[i + 1]);
  }
  const fs::path home = tandrel::bench::scratchFolder("monitor_bench");
  fs::create_directory(home / "stubs");
  fs::create_directory(home / "input");
  std::ofstream(home / "stubs" / "joyls.sh") << kLister;
  fs::permissions(home / "stubs" / "joyls.sh", fs::perms::owner_all);
  std::ofstream(home / "stubs" / "jscal") << kJscal;
  fs::permissions(home / "stubs" / "jscal", fs::perms::owner_all);
  const std::string node = (home / "input" / "js0").string();
  if (mkfifo(node.c_str(), 0600) != 0) throw std::runtime_error("cannot make the node");
  setenv("HOME", home.c_str(), 1);
  setenv("JOYLS_NODES", (home / "input").c_str(), 1);
  const std::string path = home.string() + "/stubs:" + home.string() + "/bin:/usr/bin:/bin";
  setenv("PATH", path.c_str(), 1);

  int status = 0;
  try {
    forms::gtk::Widgetset platform(&argc, &argv);
    tandrel::Program program(platform);
    tandrel::Tjsctl& w = program.jsctl;
    w.show();
    if (!forms::gtk::testing::waitFor([&] { return w.joysticks.itemCount() == 1; })) {
      throw std::runtime_error("the window did not list the stick");
    }
    w.showmonitor(w);
    tandrel::Tstickmon& monitor = *w.monitorWindow();
    GtkWidget* area = forms::gtk::testing::widgetOf(monitor.monsticks);
    g_signal_connect_after(area, "expose-event", G_CALLBACK(noteDrawn), nullptr);
    if (!forms::gtk::testing::waitFor([&] { return draws > 0; })) {
      throw std::runtime_error("the monitor was not drawn");
    }
    // The monitor reads the node; the bench writes it.
    const int writer = ::open(node.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer < 0) throw std::runtime_error("the monitor has not opened the node");

    std::vector<double> latencies;
    for (int i = 0; i < samples + 5; ++i) {
      const int value = (i % 2 ? 1 : -1) * (1000 + 100 * i);
      const int seen = draws;
      const auto written = std::chrono::steady_clock::now();
      writeAll(writer,
               tandrel::jsEventBytes({0, static_cast<std::int16_t>(value), false, false, 1}));
      if (!forms::gtk::testing::waitFor([&] {
            return draws > seen && monitor.monsticks.sticks()[0].axes[1].value == value;
          })) {
        throw std::runtime_error("a record was not drawn");
      }
      // The first few warm the caches.
      if (i >= 5) {
        latencies.push_back(std::chrono::duration<double, std::milli>(lastDrawn - written).count());
      }
      // Well past a frame, so that the next record is the first of its frame.
      const auto pause = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(3 * tandrel::StickMonitor::kFrameMilliseconds);
      while (std::chrono::steady_clock::now() < pause) gtk_main_iteration_do(FALSE);
    }
    ::close(writer);
    // The end of the writer ends the node: open the monitor again for the load.
    monitor.close();
    w.showmonitor(w);

    std::sort(latencies.begin(), latencies.end());
    std::printf("record written -> bar drawn: median %.2f ms, 90th %.2f ms, max %.2f ms (%d)\n",
                median(latencies), latencies[latencies.size() * 9 / 10], latencies.back(), samples);

    const int drawsBefore = draws;
    const double cpuBefore = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = startWriter(node, rate, seconds);
    // The window's own main loop runs until the writer ends, as it runs for the user.
    struct Ended {
      GMainLoop* loop;
      int status = 0;
    } ended{g_main_loop_new(nullptr, FALSE)};
    g_child_watch_add(
        child,
        [](GPid, gint status, gpointer data) {
          auto* e = static_cast<Ended*>(data);
          e->status = status;
          g_main_loop_quit(e->loop);
        },
        &ended);
    g_main_loop_run(ended.loop);
    g_main_loop_unref(ended.loop);
    const int childStatus = ended.status;
    const double wall = tandrel::bench::msSince(start) / 1000;
    const double cpu = cpuSeconds() - cpuBefore;
    if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) {
      throw std::runtime_error("the writer failed");
    }
    std::printf(
        "%d records/s for %.1f s: window process %.2f %% of a core (%.3f s processor "
        "time), %.0f redraws/s\n",
        rate, wall, 100 * cpu / wall, cpu, (draws - drawsBefore) / wall);

    // For comparison: the same redraws with no node read, the readings set straight into the
    // view once a frame.
    struct Frames {
      tandrel::Tstickmon* monitor;
      int left;
      GMainLoop* loop;
    } frames{&monitor, static_cast<int>(wall * 1000 / tandrel::StickMonitor::kFrameMilliseconds),
             g_main_loop_new(nullptr, FALSE)};
    const int drawsThen = draws;
    const double cpuThen = cpuSeconds();
    const auto then = std::chrono::steady_clock::now();
    g_timeout_add(
        tandrel::StickMonitor::kFrameMilliseconds,
        [](gpointer data) -> gboolean {
          auto* f = static_cast<Frames*>(data);
          for (int axis = 0; axis < 3; ++axis) {
            f->monitor->monsticks.setAxisValue(0, axis,
                                               (f->left * 997 + axis * 5000) % 65535 - 32767);
          }
          if (--f->left > 0) return TRUE;
          g_main_loop_quit(f->loop);
          return FALSE;
        },
        &frames);
    g_main_loop_run(frames.loop);
    g_main_loop_unref(frames.loop);
    const double wallThen = tandrel::bench::msSince(then) / 1000;
    const double cpuSpent = cpuSeconds() - cpuThen;
    std::printf(
        "the same redraws, readings set straight into the view: %.2f %% of a core, %.0f "
        "redraws/s\n",
        100 * cpuSpent / wallThen, (draws - drawsThen) / wallThen);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "monitor_bench: %s\n", error.what());
    status = 1;
  }
  fs::remove_all(home);
  return status;
}
