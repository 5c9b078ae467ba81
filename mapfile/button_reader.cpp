// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The button map reader: both button layers, their sticks and the shift button of a map file
// back into the button editor and its banks, through the extractor's answers. The code fields
// show the translation of the sequences read, so that no keyboard row looks as if it typed
// nothing.
#include <filesystem>

#include "forms/shown_text.h"
#include "mapfile/answer_lines.h"
#include "mapfile/extractor_answer.h"
#include "mapfile/map_caption.h"
#include "mapfile/map_path.h"
#include "mapfile/map_readers.h"

namespace tandrel {

namespace {

// A chosen file that is not there is no map to read; one that is there but is no file is
// refused before.
bool isMapFile(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

// A hand-edited map may name buttons the editor does not have; such lines are skipped.
// "button|key sequence" lines of keyboard buttons: the rows and the layer's bank get the typed
// sequence, and the button becomes active in its layer.
void MapReaders::loadKeyboardButtons(const std::vector<std::string>& answer, int bank,
                                     forms::CheckGroup& active) {
  for (const std::string& line : answer) {
    const int button = wholeNumber(beforeBar(line));
    if (!isRow(button)) continue;
    // As the field shows it, and as a save writes it back.
    const std::string keys = forms::showable(afterBar(line));
    t_.keybut_tab[button]->setChecked(true);
    t_.kbdinp_tab[button]->setText(keys);
    editor_.setBankedSequence(bank, button, keys);
    active.setChecked(button, true);
  }
}

// "button|..." lines of buttons that pass the joystick button on.
void MapReaders::loadJoystickButtons(const std::vector<std::string>& answer, int bank,
                                     forms::CheckGroup& active) {
  for (const std::string& line : answer) {
    const int button = wholeNumber(beforeBar(line));
    if (!isRow(button)) continue;
    t_.keybut_tab[button]->setChecked(false);
    t_.kbdinp_tab[button]->setText("");
    editor_.setBankedSequence(bank, button, "");
    active.setChecked(button, true);
  }
}

// Both layers translated in their banks, then the unshifted layer on show. Each code field's cue
// follows its new text.
void MapReaders::showLoadedCodes() {
  for (int bank : {1, 0}) {
    editor_.restorebank(bank);
    editor_.translateAll();
    editor_.savebank(bank);
  }
}

// A conversion error names the map on a second line; the dialog still holds its path.
void MapReaders::loadmapbutClick() try {
  forms::FileDialog& Openmap = c_.Openmap;
  Openmap.initialDir = workspace_.datadir;
  c_.Mapfile.clear();
  if (!Openmap.execute()) return;
  refuseNonRegularMap(Openmap.fileName);
  if (!isMapFile(Openmap.fileName)) return;
  openMap(Openmap.fileName, MapPart::Buttons);
} catch (const std::invalid_argument& error) {
  throw inMapFile(error, c_.Openmap.fileName);
}

// The button part of a map this program wrote, through the extractor run on `extractorPath`
// (the map itself, or the copy of its editor lines). The editor's buttons are reset in any case;
// false when the map gives no button a stick, and the load ends early.
bool MapReaders::extractButtons(const std::string& extractorPath, const std::string& path) {
  const Editor::Controls& layers = editor_.controls();
  forms::Memo& Mapfile = c_.Mapfile;

  // The unshifted layer's keyboard buttons, into the rows and bank 0.
  const auto unshiftedKeys = extractorAnswer(extractorPath, " btnsnorm", Mapfile);
  editor_.reseteditor(2);
  loadKeyboardButtons(unshiftedKeys, 0, layers.normbtns);
  editor_.savebank(0);

  // Only the first shift line counts; one naming no button of the editor is skipped.
  const auto shift = extractorAnswer(extractorPath, " shiftbtn ", Mapfile);
  if (!shift.empty()) {
    const int button = wholeNumber(shift.front());
    if (isRow(button)) layers.shiftbtn.setItemIndex(button);
  }

  // The shifted layer's keyboard buttons, on rows emptied of the unshifted layer, into bank 1.
  const auto shiftedKeys = extractorAnswer(extractorPath, " btnshifted", Mapfile);
  for (int n = 0; n < kRows; ++n) {
    t_.keybut_tab[n]->setChecked(false);
    t_.kbdinp_tab[n]->setText("");
  }
  loadKeyboardButtons(shiftedKeys, 1, layers.shftbtns);
  editor_.savebank(1);

  loadJoystickButtons(extractorAnswer(extractorPath, " joybtnsnorm", Mapfile), 0, layers.normbtns);
  loadJoystickButtons(extractorAnswer(extractorPath, " joybtnshifted", Mapfile), 1,
                      layers.shftbtns);

  // "button|vendor=... product=..." for the sticks both layers share. Without it the load ends
  // here, the rows showing what the steps above left in them.
  const auto sticks = extractorAnswer(extractorPath, " butes", Mapfile);
  if (sticks.empty()) return false;
  for (const std::string& line : sticks) {
    const int button = wholeNumber(beforeBar(line));
    if (isRow(button)) t_.bu_tab[button]->setItemIndex(findstick(afterBar(line)));
  }

  // The reset left the unshifted layer on: setting the box again runs no layer switch.
  layers.shftyn.setChecked(false);
  layers.shftyn.setCaption("Not shifted");
  layers.shftyn.setTextColour(forms::kBlue);
  layers.shftbtns.setTextColour(forms::kBlue);
  showLoadedCodes();

  c_.window.setCaption(mapCaption(path));
  return true;
}

}  // namespace tandrel
