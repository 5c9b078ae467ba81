// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The key-sequence translator on any text: the code it gives is a row of words, one blank apart
// or more, in which every key pressed is released again and nothing is released unpressed, so
// that no key stays held in the game whatever the user typed.
#include <map>
#include <string>

#include "editor/translatekeys.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string code = tandrel::translatekeys(tandrel::fuzz::bytes(data, size));
  FUZZ_CHECK(code.empty() || (code.front() != ' ' && code.back() != ' '));
  // joymap splits the code at white space: no other byte up to 32 may stand in a word.
  for (char c : code) FUZZ_CHECK(c == ' ' || static_cast<unsigned char>(c) > 32);

  std::map<std::string, int> held;
  size_t at = 0;
  bool releasing = false;
  while (at < code.size()) {
    const size_t end = std::min(code.find(' ', at), code.size());
    const std::string word = code.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (releasing) {
      FUZZ_CHECK(held[word] > 0);
      --held[word];
      releasing = false;
    } else if (word == "REL") {
      releasing = true;
    } else {
      ++held[word];
    }
  }
  FUZZ_CHECK(!releasing);
  for (const auto& [key, count] : held) FUZZ_CHECK(count == 0);
  return 0;
}
