// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// One run of the map extractor joyaxes.sh for the map readers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace forms {
class Memo;
}

namespace tandrel {

// Runs joyaxes.sh on the map with the mode text appended to the path (" axes", " deadzones ",
// ...), the answer replacing the memo's lines, and returns the answer lines the readers use: the
// first kAnswerLinesUsed, a line equal to the one before it left out. Throws when the script
// cannot be started.
std::vector<std::string> extractorAnswer(const std::string& mapPath, std::string_view mode,
                                         forms::Memo& answerMemo);

}  // namespace tandrel
