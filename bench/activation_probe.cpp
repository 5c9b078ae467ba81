// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A GTK module for activation_bench, loaded into the real program through GTK_MODULES. For each
// time a top-level window takes the focus it reports, on the descriptor in
// $ACTIVATION_PROBE_FD, one line
//
//   window XID focus NS idle NS stall NS
//
// with CLOCK_MONOTONIC times: when the focus event was handled, when an idle probe at the lowest
// priority found nothing left to do (the handlers, the drawing and the deferred work have run),
// and the longest time in between that the main loop spent away from polling for events, that
// is, could not react to the user.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Below every priority the program and GTK use for their own idle work.
constexpr int kLowestPriority = G_PRIORITY_LOW + 100;

gint64 nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<gint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Probe {
  int fd = -1;
  gint64 focusNs = 0;
  gint64 pollEndNs = 0;
  gint64 longestStallNs = 0;
  unsigned long window = 0;
  bool measuring = false;
  GPollFunc poll = nullptr;
};

Probe probe;

gint timedPoll(GPollFD* fds, guint count, gint timeout) {
  const gint64 start = nowNs();
  if (probe.measuring && probe.pollEndNs > 0) {
    probe.longestStallNs = std::max(probe.longestStallNs, start - probe.pollEndNs);
  }
  const gint result = probe.poll(fds, count, timeout);
  probe.pollEndNs = nowNs();
  return result;
}

gboolean reportIdle(gpointer) {
  const gint64 idle = nowNs();
  // The stretch that ends here counts as well.
  probe.longestStallNs = std::max(probe.longestStallNs, idle - probe.pollEndNs);
  const std::string line = "window " + std::to_string(probe.window) + " focus " +
                           std::to_string(probe.focusNs) + " idle " + std::to_string(idle) +
                           " stall " + std::to_string(probe.longestStallNs) + "\n";
  [[maybe_unused]] const ssize_t written = write(probe.fd, line.data(), line.size());
  probe.measuring = false;
  return FALSE;
}

void onEvent(GdkEvent* event, gpointer) {
  const bool focusIn =
      event->type == GDK_FOCUS_CHANGE && event->focus_change.in &&
      gdk_window_get_window_type(event->focus_change.window) == GDK_WINDOW_TOPLEVEL;
  if (focusIn && !probe.measuring) {
    probe.measuring = true;
    probe.focusNs = nowNs();
    probe.longestStallNs = 0;
    probe.window = GDK_WINDOW_XID(event->focus_change.window);
    g_idle_add_full(kLowestPriority, reportIdle, nullptr, nullptr);
  }
  gtk_main_do_event(event);
}

// Once the loop runs, GTK's own event handler is in place and can be wrapped.
gboolean install(gpointer) {
  gdk_event_handler_set(onEvent, nullptr, nullptr);
  probe.poll = g_main_context_get_poll_func(nullptr);
  g_main_context_set_poll_func(nullptr, timedPoll);
  return FALSE;
}

}  // namespace

extern "C" G_MODULE_EXPORT void gtk_module_init(gint*, gchar***) {
  const char* fd = std::getenv("ACTIVATION_PROBE_FD");
  if (!fd) return;
  probe.fd = std::atoi(fd);
  g_idle_add_full(G_PRIORITY_HIGH, install, nullptr, nullptr);
}
