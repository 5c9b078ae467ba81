// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "editor/stickfield.h"

namespace tandrel {

namespace {

constexpr std::string_view kNotFound = "_not_found";
constexpr size_t kFieldLength = 255;

}  // namespace

std::string stickfield(std::string_view line, std::string_view key, std::string_view stop) {
  const size_t at = line.find(key);
  if (at == std::string_view::npos || at == 0) return std::string(kNotFound);
  // The cut to 255 characters comes first, so a `stop` beyond it has no effect. When none is
  // found, npos makes the next substr keep the whole piece.
  std::string_view field = line.substr(at, kFieldLength);
  field = field.substr(0, field.find(stop));
  return std::string(field);
}

std::string stickname(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return {};
  // The + 1 keeps the colon: `"Pad":0,1` gives `"Pad":`.
  return std::string(line.substr(0, colon + 1));
}

}  // namespace tandrel
