// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The longer texts of the main window: initial memo lines and multi-line hints.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tandrel::texts {

std::span<const std::string_view> jsdispLines();
std::span<const std::string_view> keyLegendLines();

// Hints of several lines come as one text with a line feed between the lines.
std::string typeHintRight();  // over the right column's source boxes
std::string typeHintLeft();   // over the left column's: two lines more, on the Z axis
std::string sourceHint(int axis);
std::string gamelistHint();
std::string shiftbtnHint();
std::string shftynHint();
std::string shftbtnsHint();

}  // namespace tandrel::texts
