// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/scaling.h"

#include <gtk/gtk.h>

namespace forms::gtk {

double screenDpi() {
  // The screen learns its resolution from the settings object (Xft.dpi); before that exists it
  // reports -1.
  gtk_settings_get_default();
  const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
  return dpi > 0 ? dpi : 96.0;
}

Scale screenScale() { return Scale{screenDpi() / kDesignDpi}; }

}  // namespace forms::gtk
