// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "editor/translatekeys.h"

#include <algorithm>

#include "forms/controls.h"

namespace tandrel {

namespace {

// How far a "[" looks for its "]".
constexpr size_t kNameLength = 255;

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// Blanks and control characters: joymap splits the code at white space, so such a byte can be no
// key of its own and no part of a key's name; in a sequence it only separates, as a blank does.
bool isSeparator(char c) { return static_cast<unsigned char>(c) <= 32; }

// A bracketed name that can stand in the code as one key: no separator in it, and not the word
// that releases keys.
bool isKeyName(std::string_view name) {
  return name != "REL" && std::none_of(name.begin(), name.end(), isSeparator);
}

// The length in bytes of the character that starts at `at`: a UTF-8 lead byte takes the
// continuation bytes that follow it, anything else stands alone.
size_t characterLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t wanted = 1;
  if (lead >= 0xf8) {
    wanted = 1;  // no lead byte of UTF-8
  } else if (lead >= 0xf0) {
    wanted = 4;
  } else if (lead >= 0xe0) {
    wanted = 3;
  } else if (lead >= 0xc0) {
    wanted = 2;
  }
  size_t length = 1;
  while (length < wanted && at + length < text.size() &&
         (static_cast<unsigned char>(text[at + length]) & 0xc0) == 0x80) {
    ++length;
  }
  return length;
}

// Drops blanks and control characters from both ends.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSeparator(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSeparator(text.back())) text.remove_suffix(1);
  return text;
}

class Translation {
 public:
  // A key pressed and released at once, then every modifier held for it released.
  void tap(std::string_view key, std::string_view before = {}, std::string_view after = {}) {
    code_ += ' ';
    code_ += before;
    code_ += key;
    code_ += " REL ";
    code_ += key;
    code_ += after;
    code_ += ' ';
    releasePending();
  }

  // A modifier: pressed now, released after the next other key.
  void hold(std::string_view name) {
    code_ += ' ';
    code_ += name;
    pending_ += " REL ";
    pending_ += name;
  }

  std::string finish() {
    releasePending();
    return std::string(trimmed(code_));
  }

 private:
  void releasePending() {
    code_ += pending_;
    pending_.clear();
  }

  std::string code_;
  std::string pending_;  // release words of the modifiers held, in the order they were pressed
};

}  // namespace

bool ismodifier(std::string_view name) {
  for (std::string_view word : {"shift", "alt", "meta", "ctrl"}) {
    if (name.find(word) != std::string_view::npos) return true;
  }
  return false;
}

std::string translatekeys(std::string_view sequence) {
  sequence = sequence.substr(0, sequence.find('#'));
  Translation out;
  size_t at = 0;
  while (at < sequence.size()) {
    const char c = sequence[at];
    if (isSeparator(c)) {
      ++at;
      continue;
    }
    if (c == '[') {
      const size_t close = sequence.substr(at + 1, kNameLength).find(']');
      if (close != std::string_view::npos && isKeyName(sequence.substr(at + 1, close))) {
        const std::string_view name = sequence.substr(at + 1, close);
        // An empty name stands for no key at all.
        if (ismodifier(name)) {
          out.hold(name);
        } else if (!name.empty()) {
          out.tap(name);
        }
        at += close + 2;
        continue;
      }
      // Without its "]", or around what can be no key's name, the bracket is a key like any
      // other; what follows it is read on.
    }
    if (isCapital(c)) {
      const char key = static_cast<char>(c - 'A' + 'a');
      out.tap(std::string_view(&key, 1), " leftshift ", " REL leftshift ");
      ++at;
      continue;
    }
    const size_t length = characterLength(sequence, at);
    out.tap(sequence.substr(at, length));
    at += length;
  }
  return out.finish();
}

void translatekeys(std::string_view sequence, forms::Edit& code) {
  code.setText(translatekeys(sequence));
}

}  // namespace tandrel
