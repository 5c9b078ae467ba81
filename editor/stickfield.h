// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Pieces of a stick line, the joystick lister's description of one joystick:
//   "device name":axis codes:button codes:vendor=0x046d product=0xc286
#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// The text of `line` from the first occurrence of `key` on, at most 255 characters, cut just
// before the first `stop` in it. "_not_found" when `key` is missing or opens the line: a stick
// line always starts with the device name, so a key at its very start is no field.
std::string stickfield(std::string_view line, std::string_view key, std::string_view stop);

// The name that the stick boxes show for a stick line: its start up to and including the first
// ":", or an empty text when the line holds none.
std::string stickname(std::string_view line);

}  // namespace tandrel
