// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A GTK module that times a program's start-up from the inside, for startup_bench. Loaded with
// GTK_MODULES=/path/to/libstartup_probe.so into any GTK 2 program, it watches the first normal
// top-level window and notes, on the monotonic clock, when it is mapped, when it is first drawn,
// when it becomes active, and the first idle: all three have happened and an idle source at the
// lowest priority finds nothing else pending in the main loop (no event, no redraw, no deferred
// work of the program). It writes one line to the descriptor named by STARTUP_PROBE_FD:
//
//   mapped NS exposed NS active NS idle NS rectangles N rss KB cpu US
//
// NS are nanoseconds of CLOCK_MONOTONIC; rss is the resident memory at the first idle, cpu the
// processor time (user and system, all threads) the process had used by then, in microseconds. N is
// the most rectangles of a window's region that a widget without a window of its own drew into:
// every drawing call of such a widget clips against that region, which the child windows placed
// in it cut up.
//
// With STARTUP_PROBE_CLICK=NAME it then clicks the button of that widget name in the window, as
// a user would, waits for the window this opens to be mapped, drawn and idle in the same way,
// and writes a second line:
//
//   opened NS rss KB
//
// With STARTUP_PROBE_EXIT set it ends the program after its last line, so that a profiler sees
// the start-up alone.
#include <gtk/gtk.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

struct Probe {
  int fd = -1;
  GtkWidget* window = nullptr;  // the first window
  GtkWidget* opened = nullptr;  // the window the click opened
  long long mapped = 0, exposed = 0, active = 0;
  bool openedMapped = false, openedExposed = false;
  int rectangles = 0;
  // The rectangles of the last region each window was drawn in.
  std::map<GdkWindow*, int> regions;
  bool idleQueued = false;
  bool started = false;  // the first line is written
};

Probe probe;

long long now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long residentKb() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long long cpuUs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto us = [](const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; };
  return us(usage.ru_utime) + us(usage.ru_stime);
}

void say(const char* line) {
  if (write(probe.fd, line, std::char_traits<char>::length(line)) < 0) std::perror("startup_probe");
}

void finish() {
  close(probe.fd);
  if (std::getenv("STARTUP_PROBE_EXIT")) std::exit(0);
}

void onNotifyActive(GObject* window, GParamSpec*, gpointer);
void queueIdleProbe();

bool isNormalWindow(GtkWidget* widget) {
  return GTK_IS_WINDOW(widget) &&
         gtk_window_get_window_type(GTK_WINDOW(widget)) == GTK_WINDOW_TOPLEVEL;
}

GtkWidget* findNamed(GtkWidget* widget, const char* name) {
  if (std::string(gtk_widget_get_name(widget)) == name) return widget;
  GtkWidget* found = nullptr;
  if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* it = children; it && !found; it = it->next) {
      found = findNamed(GTK_WIDGET(it->data), name);
    }
    g_list_free(children);
  }
  return found;
}

gboolean idleProbe(gpointer) {
  // Anything ready to run, of any priority, means the work is not over yet.
  if (g_main_context_pending(nullptr)) return TRUE;
  const long long idle = now();
  probe.idleQueued = false;
  char line[256];
  if (!probe.started) {
    probe.started = true;
    std::snprintf(line, sizeof line,
                  "mapped %lld exposed %lld active %lld idle %lld rectangles %d rss %ld cpu %lld\n",
                  probe.mapped, probe.exposed, probe.active, idle, probe.rectangles, residentKb(),
                  cpuUs());
    say(line);
    const char* click = std::getenv("STARTUP_PROBE_CLICK");
    GtkWidget* button = click ? findNamed(probe.window, click) : nullptr;
    if (click && !GTK_IS_BUTTON(button)) {
      std::fprintf(stderr, "startup_probe: no button %s\n", click);
      click = nullptr;
    }
    if (!click) {
      finish();
      return FALSE;
    }
    gtk_button_clicked(GTK_BUTTON(button));
    return FALSE;
  }
  std::snprintf(line, sizeof line, "opened %lld rss %ld\n", idle, residentKb());
  say(line);
  finish();
  return FALSE;
}

void queueIdleProbe() {
  if (probe.idleQueued) return;
  const bool firstDone = probe.mapped && probe.exposed && probe.active;
  const bool openedDone = probe.openedMapped && probe.openedExposed;
  if (probe.started ? !openedDone : !firstDone) return;
  probe.idleQueued = true;
  g_idle_add_full(G_MAXINT, idleProbe, nullptr, nullptr);
}

gboolean onMapEvent(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  auto* widget = GTK_WIDGET(g_value_get_object(&values[0]));
  if (!isNormalWindow(widget)) return TRUE;
  if (!probe.window) {
    // A window cannot be active before it is mapped, which is when it is found at the latest.
    probe.window = widget;
    probe.mapped = now();
    g_signal_connect(widget, "notify::is-active", G_CALLBACK(onNotifyActive), nullptr);
  } else if (probe.started && !probe.opened && widget != probe.window) {
    probe.opened = widget;
    probe.openedMapped = true;
  }
  queueIdleProbe();
  return TRUE;
}

// GtkContainer's own expose handler only passes the event on to the children.
bool drawsItself(GtkWidget* widget) {
  static auto* containerClass = GTK_WIDGET_CLASS(g_type_class_peek(GTK_TYPE_CONTAINER));
  auto handler = GTK_WIDGET_GET_CLASS(widget)->expose_event;
  return handler && handler != containerClass->expose_event;
}

gboolean onExposeEvent(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  auto* widget = GTK_WIDGET(g_value_get_object(&values[0]));
  auto* event = static_cast<GdkEventExpose*>(g_value_get_boxed(&values[1]));
  GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
  if (!probe.started && toplevel == probe.window) {
    if (gtk_widget_get_has_window(widget) && event->window == gtk_widget_get_window(widget)) {
      // The owner of a window is drawn before the windowless widgets in it.
      GdkRectangle* rects = nullptr;
      gint count = 0;
      gdk_region_get_rectangles(event->region, &rects, &count);
      g_free(rects);
      probe.regions[event->window] = count;
    } else if (drawsItself(widget)) {
      probe.rectangles = std::max(probe.rectangles, probe.regions[event->window]);
    }
    if (!probe.exposed) {
      probe.exposed = now();
      queueIdleProbe();
    }
  } else if (probe.opened && toplevel == probe.opened && !probe.openedExposed) {
    probe.openedExposed = true;
    queueIdleProbe();
  }
  return TRUE;
}

void onNotifyActive(GObject* window, GParamSpec*, gpointer) {
  if (!probe.active && gtk_window_is_active(GTK_WINDOW(window))) {
    probe.active = now();
    queueIdleProbe();
  }
}

}  // namespace

extern "C" G_MODULE_EXPORT void gtk_module_init(gint*, gchar***) {
  const char* fd = std::getenv("STARTUP_PROBE_FD");
  if (!fd) return;
  probe.fd = std::atoi(fd);
  g_type_class_ref(GTK_TYPE_WINDOW);
  g_signal_add_emission_hook(g_signal_lookup("map-event", GTK_TYPE_WIDGET), 0, onMapEvent, nullptr,
                             nullptr);
  g_signal_add_emission_hook(g_signal_lookup("expose-event", GTK_TYPE_WIDGET), 0, onExposeEvent,
                             nullptr, nullptr);
}
