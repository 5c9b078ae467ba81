// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/busy_pointer.h"

namespace forms::gtk {

// Lays one invisible child window with the watch cursor over each mapped window, and destroys them
// all in hide(). The list of covers is also the state: while it holds any, show() does nothing.
void BusyPointer::show(const std::vector<GtkWindow*>& windows) {
  if (shown()) return;
  for (GtkWindow* window : windows) {
    GtkWidget* widget = GTK_WIDGET(window);
    // If no window is mapped the list stays empty, so a later show() tries again.
    if (!gtk_widget_get_mapped(widget)) continue;
    GdkWindow* parent = gtk_widget_get_window(widget);
    gint width = 0;
    gint height = 0;
    gdk_drawable_get_size(GDK_DRAWABLE(parent), &width, &height);
    GdkCursor* watch = gdk_cursor_new_for_display(gdk_drawable_get_display(parent), GDK_WATCH);
    GdkWindowAttr attributes{};
    attributes.window_type = GDK_WINDOW_CHILD;
    attributes.wclass = GDK_INPUT_ONLY;
    attributes.x = 0;
    attributes.y = 0;
    attributes.width = width;
    attributes.height = height;
    attributes.cursor = watch;
    attributes.event_mask = 0;
    GdkWindow* cover = gdk_window_new(parent, &attributes, GDK_WA_X | GDK_WA_Y | GDK_WA_CURSOR);
    // The cover keeps its cursor; only our own reference is dropped.
    gdk_cursor_unref(watch);
    gdk_window_show(cover);  // mapped above the window's other children
    covers_.push_back(cover);
  }
  gdk_flush();
}

void BusyPointer::hide() {
  if (!shown()) return;
  for (GdkWindow* cover : covers_) gdk_window_destroy(cover);
  // Forgets the destroyed windows, so a second hide() returns early.
  covers_.clear();
  gdk_flush();
}

}  // namespace forms::gtk
