// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What joymap's loader accepts in a map file: its key names, its keywords and its limits, as
// tables. The map language model (map_language.h) reads them.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace tandrel::joymap {

// A token (a word, or the text of a quoted string) longer than this overflows the loader's token
// buffer, and the loader refuses the map.
inline constexpr std::size_t kTokenBytes = 255;

// A key string plays at most this many events; each key name and each "REL name" is one. The
// rest is dropped without a word.
inline constexpr int kKeyEvents = 16;

// The loader keeps the axis lines in a table of this many entries, and the button and shift
// lines in another (a one-event button line without press or release flags takes two, one for
// its press and one for its release). It does not check them: past the axes' table it writes
// over its other tables and crashes, past the buttons' it writes over the axes.
inline constexpr int kTableEntries = 1024;

// The word in a key string that turns the next key name into a release.
inline constexpr std::string_view kRelease = "REL";

// Whether two words are the same, for the short words of the language (field names, keywords,
// key names): with the length fixed in each branch the compiler compares in a load or two where
// operator== calls memcmp.
inline bool sameShortWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  switch (a.size()) {
    case 0:
      return true;
    case 1:
      return x[0] == y[0];
    case 2:
      return std::memcmp(x, y, 2) == 0;
    case 3:
      return std::memcmp(x, y, 3) == 0;
    case 4:
      return std::memcmp(x, y, 4) == 0;
    case 5:
      return std::memcmp(x, y, 5) == 0;
    case 6:
      return std::memcmp(x, y, 6) == 0;
    case 7:
      return std::memcmp(x, y, 7) == 0;
    case 8:
      return std::memcmp(x, y, 8) == 0;
    case 9:
      return std::memcmp(x, y, 9) == 0;
    default:
      return a == b;
  }
}

// Whether the word is one of joymap's key names, exactly, case included.
bool isKeyName(std::string_view word);

// The Linux key code of a key name, and the key name of a code (empty when joymap has none).
std::optional<int> keyCodeOf(std::string_view name);
// A key name found in the table: the table's own text of the name, which lives as long as the
// program, and its code.
struct KnownKey {
  std::string_view name;
  int code = 0;
};
std::optional<KnownKey> findKey(std::string_view name);
std::string_view keyNameOf(int code);

// Whether the word is one of joymap's keywords, which stand only where the grammar expects them:
// as a value they must be quoted.
bool isKeyword(std::string_view word);

// Whether the word is a number as joymap writes them: decimal, or hexadecimal after "0x" (a
// lower-case x), either with an optional minus sign.
bool isNumber(std::string_view word);

// What to type in a key sequence instead of a character joymap has no key for: "1" gives
// "[num1]", "!" gives "[leftshift][num1]", "F1" gives "[f1]". Empty when there is no such key.
std::string keyFor(std::string_view word);

}  // namespace tandrel::joymap
