// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The stick map reader: the axis part of a map file (sticks, source axes, deadzones, inversion)
// back into the axis rows, through the extractor's answers.
#include <algorithm>

#include "mapfile/answer_lines.h"
#include "mapfile/extractor_answer.h"
#include "mapfile/map_caption.h"
#include "mapfile/map_path.h"
#include "mapfile/map_readers.h"

namespace tandrel {

namespace {

// A hand-edited map may name axes the editor does not have; such lines are skipped.
// The entry of a source box that an answer's source piece names. The writer leaves "none" out,
// but a map that holds src=none still reads back with "none" selected.
int sourceEntry(const forms::ComboBox& source, const std::string& piece) {
  if (piece == "none") {
    const auto& items = source.items();
    return static_cast<int>(std::find(items.begin(), items.end(), piece) - items.begin());
  }
  return wholeNumber(piece);
}

}  // namespace

int MapReaders::findstick(const std::string& stickId) const {
  if (stickId.empty()) return -1;
  const auto& ids = c_.tmpcombo.items();
  for (size_t j = 0; j < ids.size(); ++j) {
    if (ids[j].find(stickId) != std::string::npos) return static_cast<int>(j);
  }
  return -1;
}

// A conversion error names the map on a second line; the dialog still holds its path.
void MapReaders::loadstickmap() try {
  forms::FileDialog& Openmap = c_.Openmap;
  Openmap.initialDir = workspace_.datadir;
  if (!Openmap.execute()) return;
  const std::string path = Openmap.fileName;
  refuseNonRegularMap(path);
  c_.Mapfile.clear();
  openMap(path, MapPart::Axes);
} catch (const std::invalid_argument& error) {
  throw inMapFile(error, c_.Openmap.fileName);
}

// The axis part of a map this program wrote, through the extractor run on `extractorPath` (the
// map itself, or the copy of its editor lines); false when it holds no axis line.
bool MapReaders::extractSticks(const std::string& extractorPath, const std::string& path) {
  forms::Memo& Mapfile = c_.Mapfile;
  // Which stick drives each axis: "vendor=... product=...|axis". A map without axis lines (or no
  // readable map) changes nothing.
  const auto sticks = extractorAnswer(extractorPath, " axes", Mapfile);
  if (sticks.empty()) return false;
  editor_.reseteditor(1);
  for (forms::ComboBox* stick : t_.axdis_tab) stick->setItemIndex(-1);
  for (const std::string& line : sticks) {
    const int axis = wholeNumber(afterBar(line));
    if (!isRow(axis)) continue;
    // A stick that is not attached leaves the box without a selection.
    t_.axdis_tab[axis]->setItemIndex(findstick(beforeBar(line)));
  }

  // "axis|deadzone"; axes without an entry have none.
  const auto deadzones = extractorAnswer(extractorPath, " deadzones ", Mapfile);
  for (forms::Edit* deadzone : t_.dz_tab) deadzone->setText("0");
  for (const std::string& line : deadzones) {
    const int axis = wholeNumber(beforeBar(line));
    if (!isRow(axis)) continue;
    t_.dz_tab[axis]->setText(std::to_string(wholeNumber(afterBar(line))));
  }

  // One inverted axis per line.
  const auto inverted = extractorAnswer(extractorPath, " invert ", Mapfile);
  for (int n = 0; n < kRows; ++n) editor_.controls().Invertax.setChecked(n, false);
  for (const std::string& line : inverted) {
    const int axis = wholeNumber(line);
    if (isRow(axis)) editor_.controls().Invertax.setChecked(axis, true);
  }

  // "source|axis". Every axis first shows its own number as source.
  const auto sources = extractorAnswer(extractorPath, " axis", Mapfile);
  if (sources.empty()) return true;
  for (int n = 0; n < kRows; ++n) t_.src_tab[n]->setItemIndex(n);
  for (const std::string& line : sources) {
    const int axis = wholeNumber(afterBar(line));
    if (!isRow(axis)) continue;
    // −1 deselects; an entry the box does not have leaves it as it is (setItemIndex's rule).
    t_.src_tab[axis]->setItemIndex(sourceEntry(*t_.src_tab[axis], beforeBar(line)));
  }

  c_.window.setCaption(mapCaption(path, " (sticks)"));
  return true;
}

}  // namespace tandrel
