// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Pieces of the extractor's answer lines, as the map readers take them apart.
#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// Of every answer only this many lines are read: one per axis or button row.
inline constexpr int kAnswerLinesUsed = 18;

// Whether a number read from an answer names one of the 18 rows; a hand-edited map may hold
// others, whose lines the readers skip.
constexpr bool isRow(int n) { return n >= 0 && n < kAnswerLinesUsed; }

// The text before the first "|"; empty when the line starts with "|" or holds none.
std::string beforeBar(std::string_view line);

// The text after the first "|" (the whole line when it holds none), cut to at most 255 bytes.
// The cut never splits a UTF-8 character: one that would straddle it is left out whole.
std::string afterBar(std::string_view line);

// The text as a decimal whole number in the range of a 32-bit signed integer: an optional minus
// sign, then digits and nothing else. Throws std::invalid_argument naming the text, such as
// "abc" is an invalid integer, with its control bytes written out ("a\tb", "\0").
int wholeNumber(std::string_view text);

}  // namespace tandrel
