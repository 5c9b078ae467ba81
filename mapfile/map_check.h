// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map check: what in a map's text joymap's loader would refuse, or run otherwise than the
// editor shows it. Plain text in, findings out; it serves the map the writer has just built as
// well as any map file on disk.
#pragma once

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

// Every finding of the map, the most serious first, in line order within each kind.
std::vector<MapFinding> checkMap(std::string_view mapText);

// The findings of one code field's text as the keyboard target of a button, most serious first;
// line and row stay empty. An empty code gives none: the field simply holds nothing yet.
std::vector<MapFinding> checkKeyCode(std::string_view code);

// "line 14, B2: joymap has no key 1; type [num1] for it".
std::string describeFinding(const MapFinding& finding);

// The findings as the lines of a message under two headings, at most `shown` of them, then a
// line that counts the rest.
std::vector<std::string> findingsReport(const std::vector<MapFinding>& findings, size_t shown = 12);

}  // namespace tandrel
