// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "monitor/stick_codes.h"

#include <charconv>

namespace tandrel {

namespace {

constexpr int kFirstButtonCode = 288;  // BTN_JOYSTICK

// Takes "288,289" with less = 288 to 0 and 1. An empty, malformed or overflowing part is dropped,
// so later numbers move up a place.
std::vector<int> numbers(const std::string& field, int less) {
  std::vector<int> out;
  size_t at = 0;
  // After the last part, at is one past the size, which ends the loop; an empty field runs it once
  // and adds nothing.
  while (at <= field.size()) {
    size_t comma = field.find(',', at);
    if (comma == std::string::npos) comma = field.size();
    int value = 0;
    const char* first = field.data() + at;
    const char* last = field.data() + comma;
    auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character that is no digit, so "12x" is refused only because
    // end falls short of last.
    if (first != last && error == std::errc() && end == last) out.push_back(value - less);
    at = comma + 1;
  }
  return out;
}

std::string unquoted(std::string name) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
    name = name.substr(1, name.size() - 2);
  }
  return name;
}

}  // namespace

StickCodes stickCodes(const std::string& line) {
  const size_t idColon = line.rfind(':');
  // A colon at 0 has nothing before it, and 0 - 1 would wrap round and search the whole line
  // again.
  const size_t buttonColon = idColon == std::string::npos || idColon == 0
                                 ? std::string::npos
                                 : line.rfind(':', idColon - 1);
  const size_t axisColon = buttonColon == std::string::npos || buttonColon == 0
                               ? std::string::npos
                               : line.rfind(':', buttonColon - 1);
  // A colon missing at any step leaves npos here, so this one test covers all three.
  if (axisColon == std::string::npos) return {unquoted(line), {}, {}};
  return {unquoted(line.substr(0, axisColon)),
          numbers(line.substr(axisColon + 1, buttonColon - axisColon - 1), 0),
          numbers(line.substr(buttonColon + 1, idColon - buttonColon - 1), kFirstButtonCode)};
}

}  // namespace tandrel
