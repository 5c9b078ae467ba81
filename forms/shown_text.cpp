// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/shown_text.h"

#include <glib.h>

#include <array>

namespace forms {

namespace {

// Makes arbitrary bytes fit to show by two separate passes: one swaps invalid UTF-8 and NUL for a
// replacement character, the other spells out control bytes. Neither does the other's work, so
// text that may hold both needs both. Spelling out comes first where a NUL must stay recognisable.
constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

}  // namespace

bool isShowable(std::string_view text) {
  // An explicit length makes GLib refuse NUL bytes as well.
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

std::string showable(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    const char* end = nullptr;
    const bool valid = g_utf8_validate(text.data(), static_cast<gssize>(text.size()), &end);
    const auto good = static_cast<size_t>(end - text.data());
    result.append(text.substr(0, good));
    if (valid) break;
    // One U+FFFD for each byte that cannot start a character here.
    result.append(kReplacement);
    // Dropping the bad byte too makes every round advance. For the bytes 61 ff 62, good is 1: "a"
    // and one U+FFFD are appended, and the loop goes on at "b".
    text.remove_prefix(good + 1);
  }
  return result;
}

std::vector<std::string> showable(const std::vector<std::string>& lines) {
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (const std::string& line : lines) result.push_back(showable(line));
  return result;
}

std::string withVisibleControls(std::string_view text) {
  std::string result;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are no controls here, so multi-byte characters pass through whole.
    if (c == '\n' || !isControl(byte)) {
      result += c;
    } else if (c == '\0') {
      result += "\\0";
    } else if (c == '\t') {
      result += "\\t";
    } else if (c == '\r') {
      result += "\\r";
    } else {
      static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                    '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
      result += "\\x";
      result += kHex[byte >> 4];
      result += kHex[byte & 0xf];
    }
  }
  return result;
}

}  // namespace forms
