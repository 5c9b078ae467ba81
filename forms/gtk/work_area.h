// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What the desktop leaves a window: the work area of the monitor it opens on, the frame that the
// window manager puts around it, and the room a scroll bar takes.
#pragma once

#include <gtk/gtk.h>

#include "forms/window_fit.h"

namespace forms::gtk {

// The work area of the monitor that holds the point (or lies nearest to it): the monitor less
// the panels, as the window manager publishes it in _NET_WORKAREA, and the whole monitor where
// it publishes none.
Rect workAreaAt(GdkScreen* screen, int x, int y);

// The frame that the window manager will put around the window once it is mapped. The window
// manager is asked (_NET_REQUEST_FRAME_EXTENTS, which realizes the window) where it offers
// that; without a window manager there is no frame; one that does not tell gets an estimate of a
// title bar and thin borders at the screen's density.
FrameExtents expectedFrame(GtkWindow* window, double density);

// Where the mapped window's frame lies on the screen.
Rect frameOnScreen(GtkWindow* window);

// The width a vertical scroll bar of a scrolled view takes, with its spacing from the content.
int scrollBarRoom();

}  // namespace forms::gtk
