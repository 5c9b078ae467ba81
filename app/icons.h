// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The program's icon, drawn from data/tandrelui.svg at build time at the hicolor sizes.
#pragma once

#include <string_view>
#include <vector>

namespace tandrel::icons {

extern const std::string_view icon_16_png;
extern const std::string_view icon_32_png;
extern const std::string_view icon_48_png;
extern const std::string_view icon_64_png;
extern const std::string_view icon_128_png;
extern const std::string_view icon_256_png;

// Every size, smallest first.
inline std::vector<std::string_view> all() {
  return {icon_16_png, icon_32_png, icon_48_png, icon_64_png, icon_128_png, icon_256_png};
}

}  // namespace tandrel::icons
