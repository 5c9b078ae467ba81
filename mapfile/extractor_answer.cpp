#include "mapfile/extractor_answer.h"

#include <algorithm>

#include "app/runner.h"
#include "forms/controls.h"
#include "mapfile/answer_lines.h"

namespace tandrel {

std::vector<std::string> extractorAnswer(const std::string& mapPath, std::string_view mode,
                                         forms::Memo& answerMemo) {
  runscript("joyaxes.sh", mapPath + std::string(mode), answerMemo);
  const auto& lines = answerMemo.lines();
  const auto used = std::min(lines.size(), static_cast<size_t>(kAnswerLinesUsed));
  return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(used)};
}

}  // namespace tandrel
