// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The editor's own behaviour: the two button banks and the layer switch between them, the
// keyboard flag rule, the key-sequence translator's two actions, the code fields' cue and the
// editor reset. It reaches the rows through the editor tables and knows only the controls below.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "editor/editor_rows.h"
#include "forms/controls.h"

namespace tandrel {

class Editor {
 public:
  struct Controls {
    forms::CheckBox& shftyn;      // the layer switch
    forms::CheckGroup& normbtns;  // activation of the unshifted layer's buttons
    forms::CheckGroup& shftbtns;  // and of the shifted layer's
    forms::CheckGroup& Invertax;
    forms::ComboBox& shiftbtn;
  };
  // What joymap would make of a code, as one line for its field's tooltip; empty when it would
  // take the code as it stands.
  using CodeCheck =
      std::function<std::string(const std::string& code, const std::string& keySequence)>;

  // The tables are read when a handler runs, so they may still be empty here.
  Editor(const Controls& controls, const EditorTables& tables, CodeCheck codeCheck);

  // The layer switch, the activation groups, the inversion group and the shift button, which
  // the map writer and readers read and set along with the rows.
  const Controls& controls() const { return c_; }

  // Banks, indexed [bank][button]: bank 0 the unshifted layer, bank 1 the shifted one.
  using Bank = std::array<std::array<std::string, kRows>, 2>;
  using Flags = std::array<std::array<bool, kRows>, 2>;
  const Bank& bank_kbdinp() const { return bank_kbdinp_; }
  const Bank& bank_kbdcode() const { return bank_kbdcode_; }
  const Flags& bank_keybut() const { return bank_keybut_; }
  // The key sequence a layer's bank holds for a button, as a map reader puts it there.
  void setBankedSequence(int bank, int button, std::string keys);

  void savebank(int bank);
  void restorebank(int bank);
  // Mode 0 everything, 1 the axes, 2 the buttons; any other mode does nothing.
  void reseteditor(int mode);

  // The layer switch has changed: the rows go to the bank of the layer that leaves and come from
  // the bank of the layer that shows.
  void layerChanged();
  // The keyboard flag rule: a row's key-sequence field is enabled exactly while its keyboard box
  // is ticked. A row outside the editor is no row and changes nothing.
  void keyboardChanged(int row);
  // The row's key sequence translated into its code field.
  void translateRow(int row);
  // Every keyboard row of the layer on show translated; joystick rows get an empty code.
  void translateAll();

  // Sets the code field of a button row and shows whether joymap would take that code.
  void setKeyCode(int row, std::string code);
  // The cue of the row's code field brought up to date with its text and its keyboard box.
  void showCodeCheck(int row);

 private:
  void resetAxes();
  void resetButtons();
  void resetShiftButton();
  void resetLayer();

  Controls c_;
  const EditorTables& t_;
  CodeCheck codeCheck_;
  Bank bank_kbdinp_{};
  Bank bank_kbdcode_{};
  Flags bank_keybut_{};
  // The line each code field's tooltip ends with while its code would not run as shown.
  std::array<std::string, kRows> codeCues_{};
};

}  // namespace tandrel
