// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Files the program carries inside it.
#pragma once

#include <string_view>

namespace tandrel::resources {

extern const std::string_view gpl_text;  // COPYING: the GNU General Public License, version 3
extern const std::string_view logiextreme_jpg;
extern const std::string_view tflightx_jpg;

}  // namespace tandrel::resources
