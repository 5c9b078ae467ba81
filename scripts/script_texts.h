// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The texts of the helper scripts, as the program carries them.
#pragma once

#include <string_view>

namespace tandrel::scripttexts {

extern const std::string_view joyls;
extern const std::string_view joyaxes;
extern const std::string_view runit;

}  // namespace tandrel::scripttexts
