// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/answer_lines.h"

#include <charconv>
#include <stdexcept>

#include "forms/shown_text.h"

namespace tandrel {

namespace {

constexpr size_t kPieceLimit = 255;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string beforeBar(std::string_view line) {
  const size_t bar = line.find('|');
  return std::string(bar == std::string_view::npos ? std::string_view{} : line.substr(0, bar));
}

std::string afterBar(std::string_view line) {
  const size_t bar = line.find('|');
  std::string_view piece = bar == std::string_view::npos ? line : line.substr(bar + 1);
  if (piece.size() > kPieceLimit) {
    size_t cut = kPieceLimit;
    // Back off to the first byte of the character the limit falls into.
    while (cut > 0 && isContinuationByte(piece[cut])) --cut;
    piece = piece.substr(0, cut);
  }
  return std::string(piece);
}

int wholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end) {
    // A NUL would end the message where it stands: control bytes are written out.
    throw std::invalid_argument("\"" + forms::withVisibleControls(text) +
                                "\" is an invalid integer");
  }
  return value;
}

}  // namespace tandrel
