// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Editor tables, button banks, the layer switch, the keyboard flag rule and the editor reset.
#include "editor/editor.h"

#include <span>
#include <string>

namespace tandrel {

namespace {

// How each layer shows itself.
struct LayerLook {
  const char* caption;
  forms::Colour colour;
};
constexpr LayerLook kUnshifted{"Not shifted", forms::kDefaultColour};
constexpr LayerLook kShifted{"Shifted", forms::kRed};

}  // namespace

void EditorTables::filltables(const std::vector<AxisRow>& axes,
                              const std::vector<ButtonRow>& buttons) {
  for (int n = 0; n < kRows; ++n) {
    const AxisRow& axis = axes.at(static_cast<size_t>(n));
    axdis_tab[n] = &axis.stick;
    src_tab[n] = &axis.source;
    dz_tab[n] = &axis.deadzone;
    const ButtonRow& button = buttons.at(static_cast<size_t>(n));
    bu_tab[n] = &button.stick;
    keybut_tab[n] = &button.keyboard;
    kbdinp_tab[n] = &button.sequence;
    kbdcode_tab[n] = &button.code;
  }
}

Editor::Editor(const Controls& controls, const EditorTables& tables, CodeCheck codeCheck)
    : c_(controls), t_(tables), codeCheck_(std::move(codeCheck)) {}

void Editor::setBankedSequence(int bank, int button, std::string keys) {
  bank_kbdinp_.at(static_cast<size_t>(bank)).at(static_cast<size_t>(button)) = std::move(keys);
}

void Editor::resetAxes() {
  for (int n = 0; n < kRows; ++n) {
    t_.axdis_tab[n]->setItemIndex(-1);
    t_.src_tab[n]->setItemIndex(n);
    c_.Invertax.setChecked(n, false);
  }
}

void Editor::resetButtons() {
  for (int i = 0; i < kRows; ++i) {
    t_.bu_tab[i]->setItemIndex(-1);
    t_.keybut_tab[i]->setChecked(false);
    t_.kbdinp_tab[i]->setText("");
    setKeyCode(i, "");
    c_.shftbtns.setChecked(i, false);
    c_.normbtns.setChecked(i, false);
  }
  savebank(0);
  savebank(1);
}

void Editor::resetShiftButton() { c_.shiftbtn.setItemIndex(-1); }

void Editor::resetLayer() {
  // Unticking runs the switch only when the box was ticked; the second run settles the captions,
  // colours and groups in every case, over banks that the buttons step has already emptied.
  c_.shftyn.setChecked(false);
  layerChanged();
}

void Editor::savebank(int bank) {
  for (int i = 0; i < kRows; ++i) {
    bank_kbdinp_[bank][i] = t_.kbdinp_tab[i]->text();
    bank_kbdcode_[bank][i] = t_.kbdcode_tab[i]->text();
    bank_keybut_[bank][i] = t_.keybut_tab[i]->checked();
  }
}

void Editor::restorebank(int bank) {
  // The flag comes last: its change handler enables the key-sequence field to match.
  for (int i = 0; i < kRows; ++i) {
    t_.kbdinp_tab[i]->setText(bank_kbdinp_[bank][i]);
    setKeyCode(i, bank_kbdcode_[bank][i]);
    t_.keybut_tab[i]->setChecked(bank_keybut_[bank][i]);
  }
}

void Editor::layerChanged() {
  // Runs after the box has changed, so the rows still hold the layer that goes off screen.
  const bool shifted = c_.shftyn.checked();
  const LayerLook& look = shifted ? kShifted : kUnshifted;
  c_.normbtns.setVisible(!shifted);
  c_.shftbtns.setVisible(shifted);
  c_.shftyn.setCaption(look.caption);
  c_.shftyn.setTextColour(look.colour);
  c_.shftbtns.setTextColour(look.colour);
  savebank(shifted ? 0 : 1);
  c_.shftbtns.setEnabled(shifted);
  restorebank(shifted ? 1 : 0);
}

void Editor::keyboardChanged(int row) {
  if (row < 0 || row >= kRows) return;
  t_.kbdinp_tab[row]->setEnabled(t_.keybut_tab[row]->checked());
  showCodeCheck(row);
}

void Editor::reseteditor(int mode) {
  // The steps of each mode, in their order.
  using Step = void (Editor::*)();
  static constexpr Step kFull[] = {&Editor::resetAxes, &Editor::resetButtons,
                                   &Editor::resetShiftButton, &Editor::resetLayer};
  static constexpr Step kAxes[] = {&Editor::resetAxes};
  static constexpr Step kButtons[] = {&Editor::resetButtons, &Editor::resetLayer,
                                      &Editor::resetShiftButton};
  static constexpr std::span<const Step> kModes[] = {kFull, kAxes, kButtons};
  if (mode < 0 || mode >= static_cast<int>(std::size(kModes))) return;
  for (Step step : kModes[mode]) (this->*step)();
}

}  // namespace tandrel
