// A GTK module that times a program's start-up from the inside, for startup_bench. Loaded with
// GTK_MODULES=/path/to/libstartup_probe.so into any GTK 2 program, it watches the first normal
// top-level window and notes, on the monotonic clock, when it is mapped, when it is first drawn,
// when it becomes active, and the first idle: all three have happened and an idle source at the
// lowest priority finds nothing else pending in the main loop (no event, no redraw, no deferred
// work of the program). It writes one line to the descriptor named by STARTUP_PROBE_FD:
//
//   mapped NS exposed NS active NS idle NS rectangles N
//
// where NS are nanoseconds of CLOCK_MONOTONIC and N is the largest number of rectangles in an
// expose region the window's own drawing area received (a measure of how its child windows cut
// it up). Then it has done its job and stays quiet, or with STARTUP_PROBE_EXIT set ends the
// program, so that a profiler sees the start-up alone.
#include <gtk/gtk.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Probe {
  int fd = -1;
  GtkWidget* window = nullptr;
  long long mapped = 0, exposed = 0, active = 0;
  int rectangles = 0;
  bool idleQueued = false;
  bool reported = false;
};

Probe probe;

long long now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void onNotifyActive(GObject* window, GParamSpec*, gpointer);

bool isWatched(GtkWidget* widget) {
  if (!GTK_IS_WINDOW(widget) ||
      gtk_window_get_window_type(GTK_WINDOW(widget)) != GTK_WINDOW_TOPLEVEL)
    return false;
  if (!probe.window) {
    // A window cannot be active before it is mapped, which is when it is found at the latest.
    probe.window = widget;
    g_signal_connect(widget, "notify::is-active", G_CALLBACK(onNotifyActive), nullptr);
  }
  return widget == probe.window;
}

gboolean idleProbe(gpointer) {
  // Anything ready to run, of any priority, means the start-up is not over yet.
  if (g_main_context_pending(nullptr)) return TRUE;
  const long long idle = now();
  probe.reported = true;
  char line[200];
  const int n = std::snprintf(line, sizeof line,
                              "mapped %lld exposed %lld active %lld idle %lld rectangles %d\n",
                              probe.mapped, probe.exposed, probe.active, idle, probe.rectangles);
  if (write(probe.fd, line, static_cast<size_t>(n)) < 0) std::perror("startup_probe");
  close(probe.fd);
  // For profiling the start-up alone (callgrind, perf): the program ends here.
  if (std::getenv("STARTUP_PROBE_EXIT")) std::exit(0);
  return FALSE;
}

void queueIdleProbe() {
  if (probe.idleQueued || !probe.mapped || !probe.exposed || !probe.active) return;
  probe.idleQueued = true;
  g_idle_add_full(G_MAXINT, idleProbe, nullptr, nullptr);
}

gboolean onMapEvent(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  auto* widget = GTK_WIDGET(g_value_get_object(&values[0]));
  if (isWatched(widget) && !probe.mapped) {
    probe.mapped = now();
    queueIdleProbe();
  }
  return TRUE;
}

gboolean onExposeEvent(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  if (probe.reported) return TRUE;
  auto* widget = GTK_WIDGET(g_value_get_object(&values[0]));
  auto* event = static_cast<GdkEventExpose*>(g_value_get_boxed(&values[1]));
  if (!probe.window || gtk_widget_get_toplevel(widget) != probe.window) return TRUE;
  if (widget == probe.window) {
    GdkRectangle* rects = nullptr;
    gint count = 0;
    gdk_region_get_rectangles(event->region, &rects, &count);
    g_free(rects);
    probe.rectangles = std::max(probe.rectangles, static_cast<int>(count));
    if (!probe.exposed) {
      probe.exposed = now();
      queueIdleProbe();
    }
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
