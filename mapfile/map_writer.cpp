// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/map_writer.h"

#include <stdexcept>
#include <string>

#include "editor/source_cue.h"
#include "editor/translatekeys.h"
#include "forms/application.h"
#include "forms/shown_text.h"
#include "forms/textfile.h"
#include "mapfile/map_caption.h"
#include "mapfile/map_check.h"
#include "mapfile/map_lines.h"

namespace tandrel {

namespace {

// Entry `position` of a device list (tmpcombo: stick ids, tmpnames: names). Discovery gives the
// stick boxes the same devices in the same order, so a box's selection is a position here.
const std::string& deviceEntry(const forms::ComboBox& list, int position) {
  if (position >= list.itemCount()) {
    throw std::out_of_range("No device " + std::to_string(position) + " in " + list.name());
  }
  return list.items()[static_cast<size_t>(position)];
}

// Notes alone never ask; when something else does, they are listed last.
bool confirmMapSave(forms::Application& application, const std::vector<MapFinding>& findings) {
  if (findingsToAsk(findings).empty()) return true;
  std::string text = "joymap would not run this map as the editor shows it.\n\n";
  for (const std::string& line : findingsReport(findings)) text += line + "\n";
  return application.confirm(text, "Save anyway", "Cancel");
}

// Tells which kept lines a save left out.
void tellDropped(forms::Application& application, const std::vector<KeptLine>& dropped) {
  if (dropped.empty()) return;
  std::string text = "The editor's own lines drive the same source as " +
                     std::string(dropped.size() == 1 ? "this line" : "these lines") +
                     " of the map opened before, so the map was saved without " +
                     (dropped.size() == 1 ? "it" : "them") + ":\n";
  for (const KeptLine& line : dropped) {
    text += "\nline " + std::to_string(line.line) + ": " + forms::showable(line.text);
  }
  application.messageBox(text);
}

}  // namespace

// After the editor's lines, so that the extractor, which reads the editor's lines alone when the
// map is opened again, finds them where it always did.
void MapWriter::addKeptLines() {
  KeptLines::Section section = kept_.section(forms::joinLines(c_.damap.lines()));
  for (std::string& line : section.lines) c_.damap.addLine(std::move(line));
  dropped_ = std::move(section.dropped);
}

// A button of the editor is chosen as the shift button ("none" is no button).
bool MapWriter::hasShiftButton() const {
  const int shift = editor_.controls().shiftbtn.itemIndex();
  return shift >= 0 && shift < kRows;
}

std::vector<std::string> MapWriter::axisLines() const {
  std::vector<std::string> lines;
  for (int n = 0; n < kRows; ++n) {
    const int stick = t_.axdis_tab[n]->itemIndex();
    if (stick < 0) continue;
    const forms::ComboBox& source = *t_.src_tab[n];
    if (source.itemIndex() < 0) {
      throw std::runtime_error(missingSourceMessage(source, n));
    }
    const std::string& sourceText = source.items()[static_cast<size_t>(source.itemIndex())];
    // joymap rejects a whole map that holds src=none, so such an axis is off, as one without a
    // stick is.
    if (sourceText == "none") continue;
    const AxisEntry entry{.axis = n,
                          .stickId = deviceEntry(c_.tmpcombo, stick),
                          .deviceName = deviceEntry(c_.tmpnames, stick),
                          .source = sourceText,
                          .deadzone = t_.dz_tab[n]->text(),
                          .inverted = editor_.controls().Invertax.checked(n)};
    lines.push_back(axisLine(entry));
    // Holding the shift button would otherwise stop every axis.
    if (hasShiftButton()) lines.push_back(axisLine(entry, Layer::Shifted));
  }
  return lines;
}

// The lines of one layer; the stick boxes and the shift button serve both layers.
std::vector<std::string> MapWriter::buttonLines(Layer layer, const forms::CheckGroup& active,
                                                const RowOf& rowOf) const {
  std::vector<std::string> lines;
  for (int n = 0; n < kRows; ++n) {
    const int stick = t_.bu_tab[n]->itemIndex();
    if (!active.checked(n) || stick < 0) continue;
    const LayerRow row = rowOf(n);
    lines.push_back(
        buttonLine(layer, {.button = n,
                           .stickId = deviceEntry(c_.tmpcombo, stick),
                           .deviceName = deviceEntry(c_.tmpnames, stick),
                           .keyboard = row.keyboard,
                           .code = row.code,
                           .keySequence = row.sequence,
                           .shiftButton = editor_.controls().shiftbtn.itemIndex() == n}));
  }
  return lines;
}

MapWriter::LayerRow MapWriter::shownRow(int n) const {
  return {t_.keybut_tab[n]->checked(), t_.kbdcode_tab[n]->text(), t_.kbdinp_tab[n]->text()};
}

void MapWriter::addLines(std::vector<std::string> lines) {
  for (std::string& line : lines) c_.damap.addLine(std::move(line));
}

void MapWriter::damapDblClick() {
  const Editor::Controls& layers = editor_.controls();
  forms::Memo& damap = c_.damap;
  damap.clear();
  dropped_.clear();
  if (c_.tmpcombo.itemCount() == 0) {
    damap.addLine(std::string(kNoDevicesLine));
    addKeptLines();
    return;
  }
  for (std::string& line : mapHeaderLines(deviceEntry(c_.tmpnames, 0)))
    damap.addLine(std::move(line));
  // The axis lines come first: a deadzone or a source that fails ends the save before any bank
  // is touched.
  addLines(axisLines());

  // Each layer is brought into the rows in turn; the one on show is banked first so that its
  // unsaved edits are written, and comes back at the end.
  const int shown = layers.shftyn.checked() ? 1 : 0;
  editor_.savebank(shown);
  // A row read back from a map has its sequence but no code until translated; written as it
  // stands it would type nothing.
  auto translated = [this](int n) {
    if (t_.keybut_tab[n]->checked() && t_.kbdcode_tab[n]->text().empty()) {
      editor_.setKeyCode(n, translatekeys(t_.kbdinp_tab[n]->text()));
    }
    return shownRow(n);
  };
  editor_.restorebank(0);
  addLines(buttonLines(Layer::Unshifted, layers.normbtns, translated));
  editor_.savebank(0);  // with the codes translated for writing
  if (layers.shiftbtn.itemIndex() >= 0) {
    editor_.restorebank(1);
    addLines(buttonLines(Layer::Shifted, layers.shftbtns, translated));
    editor_.savebank(1);
  }
  editor_.restorebank(shown);
  addKeptLines();
}

std::string MapWriter::mapTextAsItStands() const {
  // The lines kept from the maps opened come after the editor's, as a save writes them.
  const auto withKeptLines = [this](std::string text) {
    for (const std::string& line : kept_.section(text).lines) text += line + "\n";
    return text;
  };
  const Editor::Controls& layers = editor_.controls();
  if (c_.tmpcombo.itemCount() == 0) return withKeptLines(std::string(kNoDevicesLine) + "\n");
  std::vector<std::string> lines = mapHeaderLines(deviceEntry(c_.tmpnames, 0));
  for (std::string& line : axisLines()) lines.push_back(std::move(line));
  const int shown = layers.shftyn.checked() ? 1 : 0;
  auto rowOf = [this, shown](int bank) {
    return [this, shown, bank](int n) {
      LayerRow row = bank == shown
                         ? shownRow(n)
                         : LayerRow{editor_.bank_keybut()[bank][n], editor_.bank_kbdcode()[bank][n],
                                    editor_.bank_kbdinp()[bank][n]};
      if (row.keyboard && row.code.empty()) row.code = translatekeys(row.sequence);
      return row;
    };
  };
  for (std::string& line : buttonLines(Layer::Unshifted, layers.normbtns, rowOf(0))) {
    lines.push_back(std::move(line));
  }
  if (layers.shiftbtn.itemIndex() >= 0) {
    for (std::string& line : buttonLines(Layer::Shifted, layers.shftbtns, rowOf(1))) {
      lines.push_back(std::move(line));
    }
  }
  return withKeptLines(forms::joinLines(lines));
}

void MapWriter::savemapbutClick() {
  forms::FileDialog& savemap = c_.savemap;
  savemap.initialDir = workspace_.datadir;
  if (savemap.execute()) {
    damapDblClick();
    const std::string text = forms::joinLines(c_.damap.lines());
    // A map joymap would refuse or cut is written only when the user says so.
    if (!confirmMapSave(c_.window.application(),
                        checkMap(text, checkContext_ ? checkContext_() : MapCheckContext{}))) {
      return;
    }
    // A failure leaves the map that was there before, whole: no half-written file.
    forms::writeTextFileAtomically(savemap.fileName, text);
    tellDropped(c_.window.application(), dropped_);
    if (saved) saved(savemap.fileName);
  }
  // After a cancel the dialog still holds the name chosen last, or none.
  c_.window.setCaption(mapCaption(savemap.fileName, " (map)"));
}

}  // namespace tandrel
