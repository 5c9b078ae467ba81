// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/paint_group.h"

#include <algorithm>

namespace forms::gtk {

namespace {

constexpr const char* kOrigin = "forms-paint-origin";

void deleteOrigin(gpointer origin) { delete static_cast<PaintOrigin*>(origin); }

}  // namespace

GtkFixed* makePaintGroup(GtkFixed* form, PaintOrigin origin, Scale scale) {
  GtkWidget* fixed = gtk_fixed_new();
  // A window of its own, with the form's background, as an event box has.
  gtk_widget_set_has_window(fixed, TRUE);
  // The fixed owns this copy, and deleteOrigin frees it with the fixed. Its presence is what marks
  // a fixed as a group, and widenPaintGroup() changes it in place, so a pointer handed out earlier
  // shows the new corner.
  g_object_set_data_full(G_OBJECT(fixed), kOrigin, new PaintOrigin(origin), deleteOrigin);
  gtk_fixed_put(form, fixed, scale(origin.left), scale(origin.top));
  gtk_widget_show(fixed);
  return GTK_FIXED(fixed);
}

const PaintOrigin* paintOriginOf(GtkFixed* fixed) {
  return static_cast<const PaintOrigin*>(g_object_get_data(G_OBJECT(fixed), kOrigin));
}

const PaintOrigin* widenPaintGroup(GtkFixed* group, int left, int top, Scale scale) {
  auto* origin = static_cast<PaintOrigin*>(g_object_get_data(G_OBJECT(group), kOrigin));
  // The corner never moves right or down, so a control inside the present one costs no moves.
  if (!origin || (left >= origin->left && top >= origin->top)) return origin;
  const PaintOrigin wider{std::min(left, origin->left), std::min(top, origin->top)};
  // Subtracting scaled corners, rather than scaling their difference, keeps rounding from shifting
  // the children. At scale 1, a corner at 40 and a control at 25 give dx 15: a child at 10 goes to
  // 25, still 50 on the form.
  const int dx = scale(origin->left) - scale(wider.left);
  const int dy = scale(origin->top) - scale(wider.top);
  GList* children = gtk_container_get_children(GTK_CONTAINER(group));
  for (GList* child = children; child; child = child->next) {
    int x = 0, y = 0;
    gtk_container_child_get(GTK_CONTAINER(group), GTK_WIDGET(child->data), "x", &x, "y", &y,
                            nullptr);
    gtk_fixed_move(group, GTK_WIDGET(child->data), x + dx, y + dy);
  }
  // Frees only the list; the widgets stay the container's.
  g_list_free(children);
  gtk_fixed_move(GTK_FIXED(gtk_widget_get_parent(GTK_WIDGET(group))), GTK_WIDGET(group),
                 scale(wider.left), scale(wider.top));
  *origin = wider;
  return origin;
}

}  // namespace forms::gtk
