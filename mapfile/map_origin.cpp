// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/map_origin.h"

#include <algorithm>
#include <string>

#include "mapfile/map_lines.h"

namespace tandrel {

using joymap::Statement;
using joymap::StatementKind;

namespace {

bool isMappingLine(StatementKind kind) {
  return kind == StatementKind::Axis || kind == StatementKind::Button ||
         kind == StatementKind::Shift;
}

bool isHeading(const Statement& st) {
  return st.kind == StatementKind::Empty && st.text == kKeptLinesHeading;
}

bool isBlank(const Statement& st) { return st.kind == StatementKind::Empty && !st.comment; }

}  // namespace

bool writtenByThisProgram(const joymap::ParsedMap& map) {
  return std::any_of(map.statements.begin(), map.statements.end(), [](const Statement& st) {
    return isMappingLine(st.kind) && st.comment && st.comment->find('|') != std::string::npos;
  });
}

bool isOwnComment(const Statement& st) {
  if (st.kind != StatementKind::Empty) return false;
  if (isHeading(st) || st.text == kNoDevicesLine) return true;
  // The first header line ends with the name of a device, the others are fixed.
  const std::vector<std::string> header = mapHeaderLines("");
  if (st.text.starts_with(header.front())) return true;
  return std::find(header.begin() + 1, header.end(), st.text) != header.end();
}

std::optional<KeptSection> keptSectionOf(std::string_view text, const joymap::ParsedMap& map) {
  const auto heading = std::find_if(map.statements.begin(), map.statements.end(), isHeading);
  if (heading == map.statements.end()) return std::nullopt;
  KeptSection section;
  // Offset of the heading's line: the lines before it end with a line feed each.
  size_t offset = 0;
  for (int line = 1; line < heading->firstLine && offset <= text.size(); ++line) {
    const size_t end = text.find('\n', offset);
    offset = end == std::string_view::npos ? text.size() : end + 1;
  }
  section.editorBytes = offset;
  for (auto st = heading + 1; st != map.statements.end(); ++st) {
    if (!isBlank(*st)) section.lines.push_back(keptLineOf(*st));
  }
  return section;
}

}  // namespace tandrel
