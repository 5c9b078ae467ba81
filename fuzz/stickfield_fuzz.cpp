// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The stick-line field parser on any line, key and stop text (the input's first two line ends
// separate them; without them the key and stop of the readers are used): a field is the text
// from the key's first place on, up to the stop and at most 255 bytes; a stick name is the line
// up to its first ":".
#include <string>
#include <string_view>

#include "editor/stickfield.h"
#include "fuzz/fuzz_check.h"

namespace {

// The text up to the first line end; the text behind it is left in `rest`.
std::string_view cut(std::string_view& rest, std::string_view fallback) {
  const size_t end = rest.find('\n');
  if (end == std::string_view::npos) return fallback;
  const std::string_view piece = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line = tandrel::fuzz::bytes(data, size);
  const std::string_view key = cut(line, "vendor=");
  const std::string_view stop = cut(line, ":");

  const std::string field = tandrel::stickfield(line, key, stop);
  const size_t at = line.find(key);
  if (at == std::string_view::npos || at == 0) {
    FUZZ_CHECK(field == "_not_found");
  } else {
    const std::string_view rest = line.substr(at);
    FUZZ_CHECK(field.size() <= 255 && rest.substr(0, field.size()) == field);
    if (!stop.empty()) FUZZ_CHECK(field.find(stop) == std::string::npos);
    // The field ends at the limit, at the end of the line or where the stop begins.
    const bool atStop = !stop.empty() && rest.substr(field.size()).starts_with(stop);
    FUZZ_CHECK(field.size() == 255 || field.size() == rest.size() || atStop || stop.empty());
  }

  const std::string name = tandrel::stickname(line);
  if (line.find(':') == std::string_view::npos) {
    FUZZ_CHECK(name.empty());
  } else {
    FUZZ_CHECK(!name.empty() && name.back() == ':' && name.find(':') == name.size() - 1);
    FUZZ_CHECK(line.starts_with(name));
  }
  return 0;
}
