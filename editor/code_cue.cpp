// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The code fields' cue: a code that joymap would refuse or cut shows in red, and its tooltip ends
// with what is wrong and what to type instead. The cue follows every change of the field's text
// and of its row's keyboard box.
#include "editor/editor.h"

namespace tandrel {

void Editor::setKeyCode(int row, std::string code) {
  t_.kbdcode_tab[row]->setText(std::move(code));
  showCodeCheck(row);
}

void Editor::showCodeCheck(int row) {
  if (row < 0 || row >= kRows) return;
  forms::Edit& field = *t_.kbdcode_tab[row];
  // The field's own hint without the line this cue added last time.
  std::string hint = field.hint();
  std::string& cue = codeCues_[row];
  if (!cue.empty() && hint.ends_with("\n" + cue)) hint.resize(hint.size() - cue.size() - 1);

  // A row in joystick mode writes no code, so its field holds nothing to warn of.
  cue = t_.keybut_tab[row]->checked() ? codeCheck_(field.text()) : std::string();
  field.setTextColour(cue.empty() ? forms::kDefaultColour : forms::kRed);
  field.setHint(cue.empty() ? hint : hint + "\n" + cue);
}

}  // namespace tandrel
