// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Text as it can be shown: GTK and the accessibility bus take valid UTF-8 only, and a message
// loses everything after a NUL byte. Files and device names may hold any bytes, so every text
// that is shown goes through these first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Whether the text is valid UTF-8 without NUL bytes, as a widget takes it.
bool isShowable(std::string_view text);

// The text with every byte that is no part of a valid UTF-8 character, and every NUL, replaced
// by U+FFFD; valid text comes back unchanged.
std::string showable(std::string_view text);
std::vector<std::string> showable(const std::vector<std::string>& lines);

// The text with its control bytes written out, so that a message shows them: "\0", "\t", "\r"
// and "\x1b" style for the others (line feeds stay, they break the message into lines).
std::string withVisibleControls(std::string_view text);

}  // namespace forms
