// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/work_area.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace forms::gtk {

namespace {

// How long the window manager may take to answer a request for the frame's extents; it
// normally answers within a millisecond.
constexpr gint64 kFrameAnswerUs = 200 * 1000;

// The estimate for a window manager that does not tell its frame, at 96 dpi: a title bar and
// thin borders, as most themes draw them.
constexpr FrameExtents kEstimatedFrame{4, 4, 24, 4};

// The 32-bit values of a property of the window; nothing when it is not set.
std::optional<std::vector<long>> cardinals(Display* display, Window window, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024,
                                        False, XA_CARDINAL, &type, &format, &count, &after, &data);
  std::optional<std::vector<long>> values;
  // Xlib hands 32-bit items over as longs.
  if (status == Success && type == XA_CARDINAL && format == 32) {
    const long* items = reinterpret_cast<const long*>(data);
    values.emplace(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

Rect intersection(const Rect& a, const Rect& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

bool askWindowManager(GdkScreen* screen, const char* hint) {
  return gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string(hint));
}

}  // namespace

Rect workAreaAt(GdkScreen* screen, int x, int y) {
  GdkRectangle geometry;
  gdk_screen_get_monitor_geometry(screen, gdk_screen_get_monitor_at_point(screen, x, y), &geometry);
  const Rect monitor{geometry.x, geometry.y, geometry.width, geometry.height};
  Display* display = GDK_SCREEN_XDISPLAY(screen);
  const Window root = GDK_WINDOW_XID(gdk_screen_get_root_window(screen));
  const auto areas = cardinals(display, root, "_NET_WORKAREA");
  if (!areas || areas->size() < 4) return monitor;
  // One area per desktop; the one on show counts.
  const auto desktop = cardinals(display, root, "_NET_CURRENT_DESKTOP");
  size_t index = desktop && !desktop->empty() ? static_cast<size_t>(desktop->front()) : 0;
  if (4 * index + 4 > areas->size()) index = 0;
  const long* area = areas->data() + 4 * index;
  // The work area spans every monitor; panels on other monitors are not this one's business.
  const Rect inMonitor =
      intersection(monitor, {static_cast<int>(area[0]), static_cast<int>(area[1]),
                             static_cast<int>(area[2]), static_cast<int>(area[3])});
  return inMonitor.width > 0 ? inMonitor : monitor;
}

FrameExtents expectedFrame(GtkWindow* window, double density) {
  GdkScreen* screen = gtk_window_get_screen(window);
  if (askWindowManager(screen, "_NET_REQUEST_FRAME_EXTENTS")) {
    gtk_widget_realize(GTK_WIDGET(window));
    GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window));
    Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
    const Window xid = GDK_WINDOW_XID(gdkWindow);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = xid;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, GDK_WINDOW_XID(gdk_screen_get_root_window(screen)), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    const gint64 deadline = g_get_monotonic_time() + kFrameAnswerUs;
    do {
      const auto extents = cardinals(display, xid, "_NET_FRAME_EXTENTS");
      if (extents && extents->size() >= 4) {
        return {static_cast<int>((*extents)[0]), static_cast<int>((*extents)[1]),
                static_cast<int>((*extents)[2]), static_cast<int>((*extents)[3])};
      }
      g_usleep(500);
    } while (g_get_monotonic_time() < deadline);
  } else if (g_strcmp0(gdk_x11_screen_get_window_manager_name(screen), "unknown") == 0) {
    // No window manager that follows the desktop conventions, likely none at all: no frame. A
    // frame that turns up after all is met when the window is mapped.
    return {};
  }
  const double share = density * 91.0 / 96.0;
  auto at = [share](int pixels) { return static_cast<int>(std::lround(pixels * share)); };
  return {at(kEstimatedFrame.left), at(kEstimatedFrame.right), at(kEstimatedFrame.top),
          at(kEstimatedFrame.bottom)};
}

Rect frameOnScreen(GtkWindow* window) {
  GdkRectangle frame;
  gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(window)), &frame);
  return {frame.x, frame.y, frame.width, frame.height};
}

int scrollBarRoom() {
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  g_object_ref_sink(scroller);
  GtkRequisition bar;
  gtk_widget_size_request(gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scroller)), &bar);
  gint spacing = 0;
  gtk_widget_style_get(scroller, "scrollbar-spacing", &spacing, nullptr);
  gtk_widget_destroy(scroller);
  g_object_unref(scroller);
  return bar.width + spacing;
}

}  // namespace forms::gtk
