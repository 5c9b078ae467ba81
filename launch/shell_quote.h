// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Quoting text for the shell, so that a command line built from it hands the text on as one
// literal word.
#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// The text between single quotes, each single quote inside written as '\'' (close, an escaped
// quote, reopen). bash reads the result as exactly one word equal to the text, whatever it holds:
// blanks, runs of blanks, quotes, $, ;, *, backslashes, line feeds; the empty text gives ''.
std::string shellQuote(std::string_view text);

}  // namespace tandrel
