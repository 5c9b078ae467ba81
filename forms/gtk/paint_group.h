// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A paint group's window: a fixed with a window of its own at the group's top left corner, in
// which the group's widgets stand at their places less that corner. It draws the same background
// as the form, so the window looks the same; its own region is cut only by its few entries, and the
// form's window by one rectangle per group instead of one window per control. A group should
// cover no other control: its window hides what lies below it.
#pragma once

#include <gtk/gtk.h>

#include "forms/gtk/scaling.h"
#include "forms/types.h"

namespace forms::gtk {

// Where the fixed inside a group's window stands on the form, in design pixels.
struct PaintOrigin {
  int left = 0;
  int top = 0;
};

// Makes a group's window on `form` at `origin` and returns the fixed for its widgets.
GtkFixed* makePaintGroup(GtkFixed* form, PaintOrigin origin, Scale scale);

// The origin of the group whose fixed `fixed` is; null for a fixed of no group.
const PaintOrigin* paintOriginOf(GtkFixed* fixed);

// Moves the group's corner left and up as far as needed for a control at (left, top), in
// design pixels; the widgets already in it stay where they are on screen. Returns the corner, or
// null for a fixed of no group.
const PaintOrigin* widenPaintGroup(GtkFixed* group, int left, int top, Scale scale);

}  // namespace forms::gtk
