// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The program's window icon, drawn from data/tandrelui.svg at build time at the hicolor sizes up
// to 128: window managers show it at most that large (a task switcher at 64 on a 2x screen), and
// launchers take the installed 256 from the icon theme.
#pragma once

#include <string_view>
#include <vector>

namespace tandrel::icons {

extern const std::string_view icon_16_png;
extern const std::string_view icon_32_png;
extern const std::string_view icon_48_png;
extern const std::string_view icon_64_png;
extern const std::string_view icon_128_png;

// Every size, smallest first.
inline std::vector<std::string_view> all() {
  return {icon_16_png, icon_32_png, icon_48_png, icon_64_png, icon_128_png};
}

}  // namespace tandrel::icons
