// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Small value types shared by the controls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

// The window icon at one size: its rows of pixels, four bytes each (red, green, blue, alpha; not
// premultiplied), without padding.
struct IconImage {
  int width = 0;
  int height = 0;
  std::string_view rgba;
};

// Positions and sizes in design pixels; the widgetset scales them to the screen.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;   // 0: the widget's natural width
  int height = 0;  // 0: the widget's natural height
  bool operator==(const Bounds&) const = default;
};

// A text colour; `isDefault` means the platform's own text colour.
struct Colour {
  bool isDefault = true;
  std::uint8_t red = 0, green = 0, blue = 0;
  static constexpr Colour platformDefault() { return {}; }
  static constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {false, r, g, b};
  }
  bool operator==(const Colour&) const = default;
};

inline constexpr Colour kDefaultColour = Colour::platformDefault();
inline constexpr Colour kRed = Colour::rgb(0xff, 0x00, 0x00);
inline constexpr Colour kBlue = Colour::rgb(0x00, 0x00, 0xff);

// A key pressed by the user: its name as X names the key ("Return", "F5", letters in lower
// case: "s"), and whether Ctrl was held with it.
struct Key {
  std::string name;
  bool ctrl = false;
  bool operator==(const Key&) const = default;
};

// An empty family and a size of 0 mean the platform's default font.
struct Font {
  std::string family;
  int pixelSize = 0;
  bool bold = false;
  bool operator==(const Font&) const = default;
};

}  // namespace forms
