// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A memo's scroll bars, decided before its text is laid out where the outcome is certain.
//
// A scrolled window that decides on its bars itself lays a text view's lines out at the width
// without the vertical bar, finds them too long, and lays them out again at the width with it;
// and until the whole text has been measured, a text view drawn in that state lays out every
// line of it to draw the few that show. For the main window's long memos that was a tenth of
// the work before the first idle. Where the text certainly does not fit in height, and certainly
// needs no horizontal bar, the bars are set as the scrolled window would have chosen them;
// everywhere else it decides, as it always did.
#pragma once

#include <gtk/gtk.h>

#include <string_view>

namespace forms::gtk {

// Measures the memo for `text` and sets its scrolled window's policies: vertical ALWAYS and
// horizontal NEVER when both are certain, else AUTOMATIC for both.
void foreseeScrollBars(GtkScrolledWindow* scroll, GtkTextView* view, std::string_view text);

}  // namespace forms::gtk
