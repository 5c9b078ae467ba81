// Design pixels to screen pixels: windows are designed at 91 pixels per inch.
#pragma once

#include <cmath>

namespace forms::gtk {

inline constexpr double kDesignDpi = 91.0;

struct Scale {
  double factor = 1.0;
  int operator()(int designPixels) const {
    return static_cast<int>(std::lround(designPixels * factor));
  }
};

// The density of the default screen against the design density. GTK must be initialised.
Scale screenScale();

}  // namespace forms::gtk
