// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "editor/untranslatekeys.h"

#include <algorithm>
#include <vector>

#include "editor/translatekeys.h"

namespace tandrel {

namespace {

struct KeyEvent {
  std::string key;
  bool release = false;
};

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The events as joymap reads a key string: words at white space, "REL" turning the next key
// into a release (twice is once; one at the end does nothing).
std::vector<KeyEvent> eventsOf(std::string_view code) {
  std::vector<KeyEvent> events;
  bool release = false;
  size_t at = 0;
  while (at < code.size()) {
    if (isBlank(code[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < code.size() && !isBlank(code[end])) ++end;
    const std::string_view word = code.substr(at, end - at);
    at = end;
    if (word == "REL") {
      release = true;
      continue;
    }
    events.push_back({std::string(word), release});
    release = false;
  }
  return events;
}

// How a key is written in the notation: a lower-case letter or a punctuation character as
// itself, everything else by its name in brackets. Nothing when the name cannot stand in
// brackets: a "]" would end it early and a "#" starts a comment.
std::optional<std::string> notationOf(const std::string& key) {
  if (key.find_first_of("]#") != std::string::npos && key != "]") return std::nullopt;
  if (key.size() == 1) {
    const char c = key[0];
    const bool capital = c >= 'A' && c <= 'Z';
    const bool printable = c > ' ' && c < 0x7f;
    if (printable && !capital && c != '[') return key;
  }
  return "[" + key + "]";
}

class Reading {
 public:
  explicit Reading(std::vector<KeyEvent> events) : events_(std::move(events)) {}

  std::optional<std::string> sequence() {
    while (at_ < events_.size()) {
      if (!step()) return std::nullopt;
    }
    // Modifiers still down at the end: the notation would release them.
    if (!held_.empty()) return std::nullopt;
    return out_;
  }

 private:
  bool pressed(size_t i, std::string_view key) const {
    return i < events_.size() && !events_[i].release && events_[i].key == key;
  }
  bool released(size_t i, std::string_view key) const {
    return i < events_.size() && events_[i].release && events_[i].key == key;
  }
  bool holding(std::string_view key) const {
    return std::find(held_.begin(), held_.end(), key) != held_.end();
  }

  // The releases of every modifier held, in any order, from `from` on; the position after them.
  std::optional<size_t> releaseOfHeld(size_t from) const {
    std::vector<std::string> left = held_;
    size_t i = from;
    while (!left.empty()) {
      if (i >= events_.size() || !events_[i].release) return std::nullopt;
      const auto it = std::find(left.begin(), left.end(), events_[i].key);
      if (it == left.end()) return std::nullopt;
      left.erase(it);
      ++i;
    }
    return i;
  }

  // A capital letter: the left shift key around a letter, then the held modifiers' releases.
  bool capital() {
    if (holding("leftshift") || at_ + 3 >= events_.size()) return false;
    const std::string& letter = events_[at_ + 1].key;
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z') return false;
    if (!pressed(at_ + 1, letter) || !released(at_ + 2, letter) ||
        !released(at_ + 3, "leftshift")) {
      return false;
    }
    const auto after = releaseOfHeld(at_ + 4);
    if (!after) return false;
    out_ += static_cast<char>(letter[0] - 'a' + 'A');
    at_ = *after;
    held_.clear();
    return true;
  }

  bool step() {
    const KeyEvent& event = events_[at_];
    if (event.release) {
      // Modifiers released without a key after them: only the end of a sequence does that.
      const auto after = releaseOfHeld(at_);
      if (held_.empty() || !after || *after != events_.size()) return false;
      at_ = *after;
      held_.clear();
      return true;
    }
    if (event.key == "leftshift" && capital()) return true;
    const auto written = notationOf(event.key);
    if (!written) return false;
    if (ismodifier(event.key)) {
      if (holding(event.key)) return false;
      held_.push_back(event.key);
      out_ += *written;
      ++at_;
      return true;
    }
    // Any other key is tapped: pressed, released, and the held modifiers released after it.
    if (!released(at_ + 1, event.key)) return false;
    const auto after = releaseOfHeld(at_ + 2);
    if (!after) return false;
    out_ += *written;
    at_ = *after;
    held_.clear();
    return true;
  }

  std::vector<KeyEvent> events_;
  size_t at_ = 0;
  std::vector<std::string> held_;
  std::string out_;
};

}  // namespace

std::optional<std::string> untranslatekeys(std::string_view code) {
  // Nothing at all is the empty sequence, which translates back to nothing.
  if (code.empty()) return std::string();
  // Digits alone are one raw key code, not a key name.
  if (std::all_of(code.begin(), code.end(), isDigit)) return std::nullopt;
  std::vector<KeyEvent> events = eventsOf(code);
  // Blanks or a lone "REL" play nothing, where the empty sequence would write a key code 0.
  if (events.empty()) return std::nullopt;
  // joymap releases the key of a one-event string when the button is let go; a tap cannot.
  if (events.size() == 1) return std::nullopt;
  return Reading(std::move(events)).sequence();
}

}  // namespace tandrel
