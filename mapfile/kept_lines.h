// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The lines of opened maps that the editor cannot show, kept so that saving loses none of them.
// The writer puts them back unchanged after the editor's own lines, under a heading of their own;
// one that drives the same source as a line the editor writes gives way to the editor's line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel::joymap {
struct Statement;
enum class StatementKind;
}  // namespace tandrel::joymap

namespace tandrel {

// The comment line under which kept lines stand in a saved map. A map read back takes the lines
// after it as kept, as they stand.
inline constexpr std::string_view kKeptLinesHeading =
    "# KEPT: lines the editor of tandrelUI cannot show, written back unchanged. Where one drives "
    "the same source as a line above, the line above wins and this one is left out.";

// Which load brings a kept line: the axis part comes with "Load stick selection", the button
// part with "Load map key seq.", and lines of the whole map (comments, joystick, script, code,
// include) with either.
enum class MapPart { Axes, Buttons, WholeMap };

// The part of the map a statement belongs to, by its kind.
MapPart partOf(joymap::StatementKind kind);

// What joymap looks a line up by: the device, the layer, axis or button, and the source. A line
// the editor writes on the same slot takes the kept line's place.
struct SourceKey {
  int vendor = 0;
  int product = 0;
  bool shifted = false;
  bool axis = false;
  int source = 0;
  bool operator==(const SourceKey&) const = default;
};

// The slot of an accepted axis or button line; nothing for every other statement.
std::optional<SourceKey> sourceKeyOf(const joymap::Statement& statement);

struct KeptLine {
  int line = 0;      // where it stood in its map, from 1
  std::string text;  // as it stood, a string across lines included
  MapPart part = MapPart::WholeMap;
  bool comment = false;  // a comment line: kept, but nothing to tell the user about
  std::optional<SourceKey> key;
  bool shiftLine = false;  // a shift line: joymap has one shift button, the last line's
  bool operator==(const KeptLine&) const = default;
};

// The kept line for a statement of a map.
KeptLine keptLineOf(const joymap::Statement& statement);

class KeptLines {
 public:
  // The lines of one part of a map just read take the place of that part's lines read before.
  // Lines of the whole map come with every part: they stay while their map supplies a part, so
  // the axes of one map and the buttons of another keep the whole-map lines of both. The lines
  // of a map read later stand after those of a map read earlier.
  void replace(const std::string& mapPath, MapPart part, const std::vector<KeptLine>& lines);
  // A full reset of the editor: nothing is kept.
  void clear();
  bool empty() const { return entries_.empty(); }

  // The kept lines in their maps' order.
  std::vector<KeptLine> lines() const;

  struct Section {
    std::vector<std::string> lines;  // the heading and the kept lines, to follow the editor's
    std::vector<KeptLine> dropped;   // kept lines left out for a line of the editor
  };
  // What a save writes after the editor's lines, given the text of those lines.
  Section section(std::string_view editorText) const;

 private:
  struct Entry {
    int map = 0;  // the order in which the maps were first read
    KeptLine line;
  };
  std::vector<Entry> entries_;
  std::vector<std::string> maps_;  // every map read, in the order first read
  int axesMap_ = -1;               // the map the axis part came from
  int buttonsMap_ = -1;
};

}  // namespace tandrel
