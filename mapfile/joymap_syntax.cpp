// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/joymap_syntax.h"

#include <algorithm>
#include <array>

namespace tandrel::joymap {

namespace {

// joymap's key names in the order of the kernel's key codes, which is also the order the loader
// lists them in.
constexpr std::array<std::string_view, 103> kKeyNames = {
    "esc",   "num1",      "num2",   "num3",   "num4",     "num5",       "num6",      "num7",
    "num8",  "num9",      "num0",   "minus",  "equal",    "backspace",  "tab",       "q",
    "w",     "e",         "r",      "t",      "y",        "u",          "i",         "o",
    "p",     "[",         "]",      "enter",  "leftctrl", "a",          "s",         "d",
    "f",     "g",         "h",      "j",      "k",        "l",          ";",         "'",
    "`",     "leftshift", "\\",     "z",      "x",        "c",          "v",         "b",
    "n",     "m",         ",",      ".",      "/",        "rightshift", "kpstar",    "leftalt",
    "space", "capslock",  "f1",     "f2",     "f3",       "f4",         "f5",        "f6",
    "f7",    "f8",        "f9",     "f10",    "numlock",  "scrolllock", "kp7",       "kp8",
    "kp9",   "kpminus",   "kp4",    "kp5",    "kp6",      "kpplus",     "kp1",       "kp2",
    "kp3",   "kp0",       "kpdot",  "f11",    "f12",      "kpenter",    "rightctrl", "kpslash",
    "sysrq", "rightalt",  "home",   "up",     "pgup",     "left",       "right",     "end",
    "down",  "pgdn",      "insert", "delete", "pause",    "leftmeta",   "rightmeta",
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

bool isKeyName(std::string_view word) { return among(kKeyNames, word); }

bool isKeyword(std::string_view word) { return among(kKeywords, word); }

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
