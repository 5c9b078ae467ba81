// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/extractor_answer.h"

#include <algorithm>

#include "forms/controls.h"
#include "mapfile/answer_lines.h"
#include "runtime/runner.h"

namespace tandrel {

std::vector<std::string> extractorAnswer(const std::string& mapPath, std::string_view mode,
                                         forms::Memo& answerMemo) {
  runscript("joyaxes.sh", mapPath + std::string(mode), answerMemo);
  // A line that repeats the one right before it changes nothing the first did not, so it takes
  // no place among the lines used: the shifted copy of an axis line gives its line's answer
  // again, and a map with 18 axes still has all 18 read.
  std::vector<std::string> used;
  for (const std::string& line : answerMemo.lines()) {
    if (used.size() == static_cast<size_t>(kAnswerLinesUsed)) break;
    if (used.empty() || used.back() != line) used.push_back(line);
  }
  return used;
}

}  // namespace tandrel
