// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The fixed texts of the help window and of the licence window's opening.
#pragma once

#include <span>
#include <string_view>

namespace tandrel {

// The short manual of the help window's memo `Memo1`, one entry per line.
std::span<const std::string_view> helpManualLines();

// The lines the licence memo shows before the GNU GPL v3 text itself.
std::span<const std::string_view> licenceIntroLines();

}  // namespace tandrel
