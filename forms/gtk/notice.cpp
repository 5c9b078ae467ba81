// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/notice.h"

#include <algorithm>
#include <utility>

#include "forms/gtk/peer.h"
#include "forms/gtk/work_area.h"

namespace forms::gtk {

namespace {

// One notice at a time: a new one replaces the one on show.
GtkWidget* shownNotice = nullptr;
guint expiry = 0;

gboolean expire(gpointer) {
  expiry = 0;
  dismissNotice();
  return FALSE;
}

// The widget's top left corner and size on the screen; false while it is not on screen.
bool screenRect(GtkWidget* widget, Rect& rect) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  if (!gtk_widget_get_mapped(widget) || !gtk_widget_get_window(top)) return false;
  int x = 0, y = 0;
  if (!gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y)) return false;
  int originX = 0, originY = 0;
  gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  rect = {originX + x, originY + y, allocation.width, allocation.height};
  return true;
}

}  // namespace

void showNotice(GtkWidget* near, const std::string& text) {
  dismissNotice();
  Rect at;
  if (!near || !screenRect(near, at)) return;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
  nameWidget(window, kNoticeName);
  gtk_window_set_screen(GTK_WINDOW(window), gtk_widget_get_screen(near));
  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_OUT);
  const std::string line = shown(text);
  GtkWidget* label = gtk_label_new(line.c_str());
  gtk_misc_set_padding(GTK_MISC(label), 10, 6);
  gtk_container_add(GTK_CONTAINER(frame), label);
  gtk_container_add(GTK_CONTAINER(window), frame);
  // Tooltip colours: the look of a passing remark rather than of a dialog.
  gtk_widget_set_name(frame, "gtk-tooltip");
  gtk_widget_set_name(label, "gtk-tooltip");
  if (accessibilityOn()) {
    AtkObject* accessible = gtk_widget_get_accessible(window);
    atk_object_set_role(accessible, ATK_ROLE_NOTIFICATION);
    atk_object_set_name(accessible, line.c_str());
  }
  GtkRequisition size;
  gtk_widget_size_request(window, &size);
  const Rect area = workAreaAt(gtk_widget_get_screen(near), at.x, at.y);
  constexpr int kGap = 4;
  int y = at.y + at.height + kGap;
  if (y + size.height > area.y + area.height) y = at.y - kGap - size.height;
  const int x = std::max(area.x, std::min(at.x, area.x + area.width - size.width));
  y = std::max(area.y, std::min(y, area.y + area.height - size.height));
  gtk_window_move(GTK_WINDOW(window), x, y);
  gtk_widget_show_all(window);
  shownNotice = window;
  expiry = g_timeout_add(kNoticeMilliseconds, expire, nullptr);
}

GtkWidget* noticeOnShow() { return shownNotice; }

void dismissNotice() {
  if (expiry) g_source_remove(expiry);
  expiry = 0;
  if (shownNotice) gtk_widget_destroy(std::exchange(shownNotice, nullptr));
}

}  // namespace forms::gtk
