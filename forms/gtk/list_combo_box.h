// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A combo box with an entry whose rows pop up as a scrolled list, which it may set up only when
// the user first reaches for it.
//
// GTK 2 builds the pop-up of every combo box when the box is made: a list costs a window, a
// scrolled window, a tree view and the styles of all of them, which for a window of 57 boxes is a
// tenth of its start-up; its rows are measured as they arrive. A box set up on demand starts as
// a box without a list (closed, it draws the same pixels) and gets its list when the pointer
// enters it, the keyboard focus reaches it or anything asks it to pop up; its rows should only
// be given to it from then on (see hasPopupList()).
#pragma once

#include <gtk/gtk.h>

namespace forms::gtk {

// A new box, with its list already set up unless `onDemand`.
GtkWidget* newListComboBox(bool onDemand);

// Whether the box has its list now. Its owner gives it its rows then, and hears of the moment in
// the box's "style-set" (a box made with its list has it once styled) or "notify::wrap-width" (a
// box waiting for its list is a one-column grid for GTK, which a menu shows).
bool hasPopupList(GtkWidget* box);

// A box waiting for its list has no rows yet, but its arrow shows whether there are any, as it
// will with the list: lit when there are, greyed out when there are none.
void showRowsWaiting(GtkWidget* box, bool anyRows);

// Sets up the box's list now, if it has none yet.
void setUpPopupList(GtkWidget* box);

// Whether the boxes made from now on set their lists up on demand: by default, unless an
// assistive technology reads the widgets (it reads the rows of a closed box too).
void setPopupListsOnDemand(bool onDemand);
bool popupListsOnDemand();

}  // namespace forms::gtk
