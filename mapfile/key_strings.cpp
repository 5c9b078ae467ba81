// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Key strings as joymap reads them: a bare number is one raw event; otherwise words split on any
// blank, each a key name or REL, which makes the next key a release.
#include <algorithm>
#include <string>

#include "mapfile/joymap_syntax.h"
#include "mapfile/map_language.h"
#include "mapfile/map_lexer.h"

namespace tandrel::joymap {

namespace {

bool isDigitByte(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int> keyCode(std::string_view name) { return keyCodeOf(name); }
std::string_view keyName(int code) { return keyNameOf(code); }

std::vector<KeyEvent> parseKeyString(std::string_view keys, Position at,
                                     std::vector<Finding>& findings) {
  std::vector<KeyEvent> events;
  parseKeyString(keys, at, findings, events);
  return events;
}

void parseKeyString(std::string_view keys, Position at, std::vector<Finding>& findings,
                    std::vector<KeyEvent>& events) {
  events.clear();
  const auto refuse = [&](std::string what, std::string hint) {
    findings.push_back({at, Severity::Refused, std::move(what), std::move(hint)});
  };
  if (keys.size() > kTokenBytes) {
    refuse("its key code has " + std::to_string(keys.size()) + " bytes; joymap reads at most " +
               std::to_string(kTokenBytes),
           "split the sequence over two buttons");
  }
  if (std::all_of(keys.begin(), keys.end(), isDigitByte)) {
    events.push_back({false, {}, static_cast<int>(readNumber(keys).value_or(-1))});
    return;
  }
  const auto isSpace = [](char c) { return isBlankByte(c) || c == '\n'; };
  // joymap steps over one blank after the last word; a second one leaves an empty key name.
  const size_t lastWordEnd = [&] {
    size_t end = keys.size();
    while (end > 0 && isSpace(keys[end - 1])) --end;
    return end;
  }();
  if (lastWordEnd == 0 || keys.size() - lastWordEnd >= 2) {
    refuse(lastWordEnd == 0 ? "a key code of blanks alone" : "blanks at the end of the key code",
           "leave out the blanks at its end");
  }
  // One event at most per word, and a word and its blank take two bytes: room for them all, or
  // for as many as joymap plays.
  events.reserve(std::min<size_t>(lastWordEnd / 2 + 1, kKeyEvents));
  bool release = false;
  int events16 = 0;
  std::vector<std::string_view> unknown;
  for (size_t i = 0; i < lastWordEnd;) {
    if (isSpace(keys[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < lastWordEnd && !isSpace(keys[end])) ++end;
    const std::string_view word = keys.substr(i, end - i);
    i = end;
    if (word == kRelease) {
      release = true;
      continue;
    }
    ++events16;
    if (const std::optional<KnownKey> key = findKey(word)) {
      events.push_back({release, key->name, key->code});
    } else if (std::find(unknown.begin(), unknown.end(), word) == unknown.end()) {
      unknown.push_back(word);
      if (word.find('"') != std::string_view::npos) {
        refuse("a \" in the key code ends joymap's string there", "type [leftshift]' for \"");
      } else if (std::any_of(word.begin(), word.end(),
                             [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        refuse("joymap has no key for " + std::string(word),
               "joymap types the keys of a US keyboard only; leave it out");
      } else {
        const std::string key = keyFor(word);
        refuse("joymap has no key " + std::string(word),
               key.empty() ? "use a key name of the legend, such as [f1] or [enter]"
                           : "type " + key + " for it");
      }
    }
    release = false;
  }
  if (release) {
    findings.push_back({at, Severity::Note, "the REL at the end releases nothing",
                        "leave it out, or put a key name after it"});
  }
  if (events16 == 0 && lastWordEnd > 0) {
    findings.push_back({at, Severity::Lost, "types nothing",
                        "type a key sequence and translate it, or untick its keyboard box"});
  }
  if (events16 > kKeyEvents) {
    findings.push_back({at, Severity::Lost,
                        "it plays " + std::to_string(events16) +
                            " key events; joymap plays the first " + std::to_string(kKeyEvents) +
                            " and drops the rest, which can leave keys held",
                        "split the sequence over two buttons"});
  }
}

}  // namespace tandrel::joymap
