// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The sizes that GTK draws from style properties rather than from fonts: the indicator of a
// check box and its spacing, and the width of the focus line. They do not follow a window drawn
// larger than its design, so a window gives them its own scale before its widgets are made.
#pragma once

#include <string>

namespace forms::gtk {

// The style of every widget in the window named `windowName` made from now on takes these sizes
// at `scale`. Every entry and text view draws its focus around itself, so a field shows that it
// has the focus also where it shows no cursor (a read-only text, a full field).
void scaleStylesOf(const std::string& windowName, double scale);

}  // namespace forms::gtk
