// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map check: what in a map's text joymap's loader would refuse, or run otherwise than the
// editor shows it. Plain text in, findings out; it serves the map the writer has just built as
// well as any map file on disk.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapfile/map_language.h"

namespace tandrel {

struct MapFinding {
  int line = 0;     // from 1; 0 for the map as a whole (one that cannot be read)
  std::string row;  // the editor row the line belongs to ("B5", "B5 shifted", "axis 3"), or empty
  Severity severity = Severity::Refused;
  std::string what;  // what is wrong: "joymap has no key 1"
  std::string hint;  // what to do instead: "type [num1] for it"
  bool operator==(const MapFinding&) const = default;
};

// A stick as maps name it.
struct StickIds {
  int vendor = 0;
  int product = 0;
};

// The ids of a stick line of the joystick list or of a stick id ("vendor=0x046d
// product=0xc286"), read as joymap reads them on a line of a map; nothing without them.
std::optional<StickIds> stickIdsOf(std::string_view text);

// The axis and button codes of one listed joystick, as the joystick list gives them.
struct StickCodes {
  int vendor = 0;
  int product = 0;
  std::vector<int> axes;     // ABS codes: 0 is X
  std::vector<int> buttons;  // kernel key codes: 288 is the first joystick button
};

// A stick line of the joystick list ("name":0,1,6:288,289:vendor=0x046d product=0xc286) as its
// codes; nothing when the line holds no ids or no codes (jscal was missing).
std::optional<StickCodes> stickCodesOf(std::string_view stickLine);

// What the check knows beyond the map's text.
struct MapCheckContext;
using MapCheckSource = std::function<MapCheckContext()>;
struct MapCheckContext {
  // The listed joysticks' codes: a source a listed stick does not have gets a note.
  std::vector<StickCodes> sticks;
  // Whether the file an include or code line names is there; unset: not checked.
  std::function<bool(const std::string& path)> fileExists;
};

// Every finding of the map, the most serious first, in line order within each kind.
std::vector<MapFinding> checkMap(std::string_view mapText, const MapCheckContext& context = {});

// The findings of one code field's text as the keyboard target of a button, most serious first;
// line and row stay empty. An empty code gives none: the field simply holds nothing yet. The
// row's key sequence, when given, is checked for what the translation leaves out of it.
std::vector<MapFinding> checkKeyCode(std::string_view code, std::string_view keySequence = {});

// The findings that ask the user's word before a save or a start: all but the notes.
std::vector<MapFinding> findingsToAsk(const std::vector<MapFinding>& findings);

// "line 14, B2: joymap has no key 1; type [num1] for it".
std::string describeFinding(const MapFinding& finding);

// The findings as the lines of a message under two headings, at most `shown` of them, then a
// line that counts the rest.
std::vector<std::string> findingsReport(const std::vector<MapFinding>& findings, size_t shown = 12);

}  // namespace tandrel
