// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The program's window icon, drawn from data/tandrelui.svg at build time at the hicolor sizes up
// to 128 (window managers show it at most that large, a task switcher at 64 on a 2x screen;
// launchers take the installed 256 from the icon theme) and decoded then, so that starting the
// program decodes no PNG.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "forms/types.h"

namespace tandrel::icons {

// Each as tools/icon_pixels writes it: width and height, 32-bit little-endian, then the pixels.
extern const std::string_view icon_16;
extern const std::string_view icon_32;
extern const std::string_view icon_48;
extern const std::string_view icon_64;
extern const std::string_view icon_128;

inline forms::IconImage image(std::string_view pixels) {
  auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(pixels[at + i])) << (8 * i);
    }
    return static_cast<int>(value);
  };
  if (pixels.size() < 8) return {};
  return {word(0), word(4), pixels.substr(8)};
}

// Every size, smallest first.
inline std::vector<forms::IconImage> all() {
  return {image(icon_16), image(icon_32), image(icon_48), image(icon_64), image(icon_128)};
}

}  // namespace tandrel::icons
