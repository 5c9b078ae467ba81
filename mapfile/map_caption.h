// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The main window's caption after a map operation: it names the map file.
#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// suffix: " (map)" after saving, " (sticks)" after reading the axis part, nothing after reading
// the button part.
inline std::string mapCaption(const std::string& path, std::string_view suffix = {}) {
  return "Joystick mixer control: " + path + std::string(suffix);
}

}  // namespace tandrel
