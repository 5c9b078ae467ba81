// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/kept_lines.h"

#include <algorithm>

#include "mapfile/map_language.h"

namespace tandrel {

using joymap::StatementKind;

// A shift line loads and leaves with the buttons; a kind without a case of its own counts as a
// line of the whole map.
MapPart partOf(StatementKind kind) {
  switch (kind) {
    case StatementKind::Axis:
      return MapPart::Axes;
    case StatementKind::Button:
    case StatementKind::Shift:
      return MapPart::Buttons;
    default:
      return MapPart::WholeMap;
  }
}

std::optional<SourceKey> sourceKeyOf(const joymap::Statement& statement) {
  // A shift line gets no key even when it has a mapping: section() settles it by shiftLine
  // instead.
  const bool pair =
      statement.kind == StatementKind::Axis || statement.kind == StatementKind::Button;
  if (!pair || !statement.mapping || statement.skipped || statement.refused) return std::nullopt;
  const joymap::Mapping& m = *statement.mapping;
  return SourceKey{.vendor = m.vendor,
                   .product = m.product,
                   .shifted = m.shifted,
                   .axis = statement.kind == StatementKind::Axis,
                   .source = m.source};
}

KeptLine keptLineOf(const joymap::Statement& statement) {
  // The text is copied, since the statement only views the map's text and the kept line may
  // outlive it.
  return KeptLine{.line = statement.firstLine,
                  .text = std::string(statement.text),
                  .part = partOf(statement.kind),
                  .comment = statement.kind == StatementKind::Empty,
                  .key = sourceKeyOf(statement),
                  .shiftLine = statement.kind == StatementKind::Shift && !statement.refused &&
                               !statement.skipped};
}

void KeptLines::replace(const std::string& mapPath, MapPart part,
                        const std::vector<KeptLine>& lines) {
  // A map read again keeps its first index. Entries hold these indexes, so maps_ only grows until
  // clear() empties both.
  auto known = std::find(maps_.begin(), maps_.end(), mapPath);
  if (known == maps_.end()) known = maps_.insert(maps_.end(), mapPath);
  const int map = static_cast<int>(known - maps_.begin());
  (part == MapPart::Axes ? axesMap_ : buttonsMap_) = map;
  // Relies on the map index set just above. If map 0 supplied both parts and map 1 now brings the
  // buttons, map 0's whole-map lines stay for its axes; once map 1 brings the axes too, they go.
  // Whole-map lines of the map being read go as well, or they would stand twice when its second
  // part loads.
  std::erase_if(entries_, [&](const Entry& e) {
    const bool wholeMap = e.line.part == MapPart::WholeMap;
    return e.line.part == part || (wholeMap && e.map == map) ||
           (wholeMap && e.map != axesMap_ && e.map != buttonsMap_);
  });
  for (const KeptLine& line : lines) {
    // Lines of the other part are passed over, so the caller may hand in a map's full list.
    if (line.part == part || line.part == MapPart::WholeMap) entries_.push_back({map, line});
  }
  // The lines of one map in their order, so that joymap's "last line wins" holds as it did.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.map != b.map ? a.map < b.map : a.line.line < b.line.line;
  });
}

void KeptLines::clear() {
  entries_.clear();
  maps_.clear();
  // -1 matches no index in maps_, so neither part has a map until the next replace().
  axesMap_ = buttonsMap_ = -1;
}

std::vector<KeptLine> KeptLines::lines() const {
  std::vector<KeptLine> out;
  for (const Entry& e : entries_) out.push_back(e.line);
  return out;
}

KeptLines::Section KeptLines::section(std::string_view editorText) const {
  Section section;
  if (entries_.empty()) return section;
  std::vector<SourceKey> taken;
  bool editorShift = false;
  // The editor's text is parsed like a map, so its slots compare directly with the kept keys.
  for (const joymap::Statement& st : joymap::parseMap(editorText).statements) {
    if (const auto key = sourceKeyOf(st)) taken.push_back(*key);
    if (st.kind == StatementKind::Shift && !st.refused) editorShift = true;
  }
  section.lines.emplace_back(kKeptLinesHeading);
  for (const Entry& e : entries_) {
    const KeptLine& line = e.line;
    const bool sameSource =
        line.key && std::find(taken.begin(), taken.end(), *line.key) != taken.end();
    // Lines with neither a key nor the shift mark, such as comments, are never dropped here.
    if (sameSource || (line.shiftLine && editorShift)) {
      section.dropped.push_back(line);
    } else {
      section.lines.push_back(line.text);
    }
  }
  // A heading over nothing would only come back as nothing.
  if (section.lines.size() == 1) section.lines.clear();
  return section;
}

}  // namespace tandrel
