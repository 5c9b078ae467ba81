// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The pieces of the extractor's answer lines on any answer, cut into lines as the readers get
// them (the first kAnswerLinesUsed, as extractorAnswer keeps them): the text before and after the
// first "|" and the whole numbers read from them. A number read back from its own print is the same
// number; a cut piece never splits a UTF-8 character.
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "mapfile/answer_lines.h"

namespace {

// Whether the text is well-formed UTF-8 as far as the lead bytes and continuation bytes go.
bool wellFormed(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xf0 ? 4
                          : lead >= 0xe0 ? 3
                          : lead >= 0xc0 ? 2
                                         : 0;
    if (length == 0 || lead >= 0xf8 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
    i += length;
  }
  return true;
}

// A number the readers accept prints as itself (up to a minus zero and leading zeros) and
// reads back to the same value; any other text is refused with std::invalid_argument.
void checkNumber(std::string_view text) {
  int value = 0;
  try {
    value = tandrel::wholeNumber(text);
  } catch (const std::invalid_argument&) {
    return;
  }
  std::string_view digits = text;
  if (digits.starts_with('-')) digits.remove_prefix(1);
  FUZZ_CHECK(!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos);
  const std::string printed = std::to_string(value);
  FUZZ_CHECK(tandrel::wholeNumber(printed) == value);
  const size_t lead = std::min(digits.find_first_not_of('0'), digits.size());
  const std::string_view significant = digits.substr(lead);
  FUZZ_CHECK(printed ==
             (value < 0 ? "-" : "") + std::string(significant.empty() ? "0" : significant));
  FUZZ_CHECK(tandrel::isRow(value) == (value >= 0 && value < tandrel::kAnswerLinesUsed));
}

void checkLine(std::string_view line) {
  const size_t bar = line.find('|');
  const std::string before = tandrel::beforeBar(line);
  const std::string after = tandrel::afterBar(line);
  const std::string_view piece = bar == std::string_view::npos ? line : line.substr(bar + 1);
  if (bar == std::string_view::npos) {
    FUZZ_CHECK(before.empty());
  } else {
    FUZZ_CHECK(line.substr(0, bar) == before);
  }
  FUZZ_CHECK(after.size() <= 255 && piece.starts_with(after));
  if (piece.size() <= 255) FUZZ_CHECK(after == piece);
  if (wellFormed(piece))
    FUZZ_CHECK(wellFormed(after) && (piece.size() <= 255 || after.size() > 251));
  for (std::string_view text : {line, std::string_view(before), std::string_view(after)})
    checkNumber(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view answer = tandrel::fuzz::bytes(data, size);
  for (int lines = 0; lines < tandrel::kAnswerLinesUsed && !answer.empty(); ++lines) {
    const size_t end = std::min(answer.find('\n'), answer.size());
    checkLine(answer.substr(0, end));
    answer.remove_prefix(std::min(end + 1, answer.size()));
  }
  return 0;
}
