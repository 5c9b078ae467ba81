// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Design pixels to screen pixels: windows are designed at 91 pixels per inch.
#pragma once

#include <cmath>

namespace forms::gtk {

inline constexpr double kDesignDpi = 91.0;

struct Scale {
  double factor = 1.0;
  // The share of the theme's text size that texts are drawn at: below 1 in a window made smaller
  // than the screen's density asks for, so that its texts keep their place in the controls.
  double text = 1.0;
  int operator()(int designPixels) const {
    return static_cast<int>(std::lround(designPixels * factor));
  }
};

// The default screen's pixels per inch (Xft.dpi), 96 where it names none. GTK must be
// initialised.
double screenDpi();

// The density of the default screen against the design density. GTK must be initialised.
Scale screenScale();

}  // namespace forms::gtk
