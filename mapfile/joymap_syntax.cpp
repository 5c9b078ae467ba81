// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/joymap_syntax.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace tandrel::joymap {

namespace {

// joymap's key names with their Linux key codes (KEY_ESC is 1), in the order of the codes.
struct KeyNameCode {
  std::string_view name;
  int code;
};
constexpr KeyNameCode kKeyNames[] = {
    {"esc", 1},      {"num1", 2},       {"num2", 3},        {"num3", 4},        {"num4", 5},
    {"num5", 6},     {"num6", 7},       {"num7", 8},        {"num8", 9},        {"num9", 10},
    {"num0", 11},    {"minus", 12},     {"equal", 13},      {"backspace", 14},  {"tab", 15},
    {"q", 16},       {"w", 17},         {"e", 18},          {"r", 19},          {"t", 20},
    {"y", 21},       {"u", 22},         {"i", 23},          {"o", 24},          {"p", 25},
    {"[", 26},       {"]", 27},         {"enter", 28},      {"leftctrl", 29},   {"a", 30},
    {"s", 31},       {"d", 32},         {"f", 33},          {"g", 34},          {"h", 35},
    {"j", 36},       {"k", 37},         {"l", 38},          {";", 39},          {"'", 40},
    {"`", 41},       {"leftshift", 42}, {"\\", 43},         {"z", 44},          {"x", 45},
    {"c", 46},       {"v", 47},         {"b", 48},          {"n", 49},          {"m", 50},
    {",", 51},       {".", 52},         {"/", 53},          {"rightshift", 54}, {"kpstar", 55},
    {"leftalt", 56}, {"space", 57},     {"capslock", 58},   {"f1", 59},         {"f2", 60},
    {"f3", 61},      {"f4", 62},        {"f5", 63},         {"f6", 64},         {"f7", 65},
    {"f8", 66},      {"f9", 67},        {"f10", 68},        {"numlock", 69},    {"scrolllock", 70},
    {"kp7", 71},     {"kp8", 72},       {"kp9", 73},        {"kpminus", 74},    {"kp4", 75},
    {"kp5", 76},     {"kp6", 77},       {"kpplus", 78},     {"kp1", 79},        {"kp2", 80},
    {"kp3", 81},     {"kp0", 82},       {"kpdot", 83},      {"f11", 87},        {"f12", 88},
    {"kpenter", 96}, {"rightctrl", 97}, {"kpslash", 98},    {"sysrq", 99},      {"rightalt", 100},
    {"home", 102},   {"up", 103},       {"pgup", 104},      {"left", 105},      {"right", 106},
    {"end", 107},    {"down", 108},     {"pgdn", 109},      {"insert", 110},    {"delete", 111},
    {"pause", 119},  {"leftmeta", 125}, {"rightmeta", 126},
};

constexpr std::array<std::string_view, 8> kKeywords = {
    "shift", "button", "axis", "code", "script", "include", "joysticks", "joystick",
};

// Characters of a US keyboard that joymap has no name for, and the keys that type them, in the
// key-sequence notation.
struct Spelling {
  char character;
  std::string_view keys;
};
constexpr Spelling kSpellings[] = {
    {'-', "[minus]"},
    {'=', "[equal]"},
    {'!', "[leftshift][num1]"},
    {'@', "[leftshift][num2]"},
    {'#', "[leftshift][num3]"},
    {'$', "[leftshift][num4]"},
    {'%', "[leftshift][num5]"},
    {'^', "[leftshift][num6]"},
    {'&', "[leftshift][num7]"},
    {'*', "[leftshift][num8]"},
    {'(', "[leftshift][num9]"},
    {')', "[leftshift][num0]"},
    {'_', "[leftshift][minus]"},
    {'+', "[leftshift][equal]"},
    {'{', "[leftshift]["},
    {'}', "[leftshift]]"},
    {'|', "[leftshift]\\"},
    {':', "[leftshift];"},
    {'"', "[leftshift]'"},
    {'<', "[leftshift],"},
    {'>', "[leftshift]."},
    {'?', "[leftshift]/"},
    {'~', "[leftshift]`"},
};

template <size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view word) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

bool isKeyName(std::string_view word) {
  return std::any_of(std::begin(kKeyNames), std::end(kKeyNames),
                     [word](const KeyNameCode& k) { return k.name == word; });
}

namespace {

// The key names by a hash of their bytes, open-addressed in one array at least twice as long as
// the names: a lookup hashes a few bytes and mostly compares one name.
class KeyNameTable {
 public:
  KeyNameTable() {
    // A name listed twice keeps its first code, found first along its probe sequence.
    for (const KeyNameCode& k : kKeyNames) {
      size_t at = placeOf(k.name);
      while (entries_[at]) at = (at + 1) % kSize;
      entries_[at] = &k;
    }
  }
  const KeyNameCode* find(std::string_view name) const {
    for (size_t at = placeOf(name); entries_[at]; at = (at + 1) % kSize) {
      if (sameShortWord(entries_[at]->name, name)) return entries_[at];
    }
    return nullptr;
  }

 private:
  static constexpr size_t kSize = 512;
  static_assert(kSize >= 2 * std::size(kKeyNames));
  // FNV-1a.
  static size_t placeOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
    return hash % kSize;
  }
  std::array<const KeyNameCode*, kSize> entries_{};
};

}  // namespace

std::optional<KnownKey> findKey(std::string_view name) {
  // Looked up for every word of every key string: built on first use.
  static const KeyNameTable table;
  const KeyNameCode* found = table.find(name);
  if (!found) return std::nullopt;
  return KnownKey{found->name, found->code};
}

std::optional<int> keyCodeOf(std::string_view name) {
  const std::optional<KnownKey> key = findKey(name);
  if (!key) return std::nullopt;
  return key->code;
}

std::string_view keyNameOf(int code) {
  for (const KeyNameCode& k : kKeyNames) {
    if (k.code == code) return k.name;
  }
  return {};
}

// The keywords by length, two at most of each: the lexer asks this of every bare word.
constexpr size_t kShortestKeyword = 4;
constexpr size_t kLongestKeyword = 9;
constexpr auto kKeywordsByLength = [] {
  std::array<std::array<std::string_view, 2>, kLongestKeyword - kShortestKeyword + 1> table{};
  for (const std::string_view k : kKeywords) {
    auto& same = table[k.size() - kShortestKeyword];
    (same[0].empty() ? same[0] : same[1]) = k;
  }
  return table;
}();
static_assert(
    [] {
      for (const std::string_view k : kKeywords) {
        if (k.size() < kShortestKeyword || k.size() > kLongestKeyword) return false;
        if (std::count_if(kKeywords.begin(), kKeywords.end(),
                          [&](std::string_view o) { return o.size() == k.size(); }) > 2) {
          return false;
        }
      }
      return true;
    }(),
    "a keyword is longer or shorter than the table, or three have one length");

bool isKeyword(std::string_view word) {
  if (word.size() < kShortestKeyword || word.size() > kLongestKeyword) return false;
  const auto& same = kKeywordsByLength[word.size() - kShortestKeyword];
  return sameShortWord(same[0], word) || sameShortWord(same[1], word);
}

bool isNumber(std::string_view word) {
  if (word.starts_with('-')) word.remove_prefix(1);
  if (word.starts_with("0x")) {
    word.remove_prefix(2);
    return !word.empty() && std::all_of(word.begin(), word.end(), isHexDigit);
  }
  return !word.empty() && std::all_of(word.begin(), word.end(), isDigit);
}

std::string keyFor(std::string_view word) {
  if (word.size() == 1 && isDigit(word[0])) return "[num" + std::string(word) + "]";
  if (word.size() == 1) {
    for (const Spelling& s : kSpellings) {
      if (s.character == word[0]) return std::string(s.keys);
    }
  }
  // A capital letter is its key with the left shift key; a name typed with capitals (F1, Esc,
  // ENTER) is the name in lower case.
  std::string lower(word);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower != word && lower.size() == 1 && isKeyName(lower)) return "[leftshift]" + lower;
  if (lower != word && isKeyName(lower)) return "[" + lower + "]";
  return {};
}

}  // namespace tandrel::joymap
