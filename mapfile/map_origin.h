// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Who wrote a map: this program keeps data of its own behind a "|" in the comment of every line
// it writes, and reads such maps through the extractor; any other map is read through the map
// language model. A map saved after opening one of the others carries the lines the editor could
// not show after a heading of their own.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "mapfile/kept_lines.h"
#include "mapfile/map_language.h"

namespace tandrel {

// Whether some axis, button or shift line carries the "|" data of this program in its comment.
bool writtenByThisProgram(const joymap::ParsedMap& map);

// Whether a statement is one of the comment lines this program writes itself (the header, the
// line of a map without devices, the kept lines' heading): never kept as the user's own.
bool isOwnComment(const joymap::Statement& statement);

// The kept lines of a map this program saved: the statements after the heading, blank lines left
// out, and the length in bytes of the text before the heading (the editor's own lines). Nothing
// when the map has no heading.
struct KeptSection {
  size_t editorBytes = 0;
  std::vector<KeptLine> lines;
};
std::optional<KeptSection> keptSectionOf(std::string_view text, const joymap::ParsedMap& map);

}  // namespace tandrel
