// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The code fields' cue: a code that joymap would refuse or cut shows in red, and its tooltip ends
// with what is wrong and what to type instead. The cue follows every change of the field's text
// and of its row's keyboard box; it also tells of the part of the row's key sequence that the
// translation leaves out (from a # on).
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

  // A row in joystick mode writes no code, so its field holds nothing to warn of. The key
  // sequence counts too: what it holds from a # on never reaches the code.
  cue = t_.keybut_tab[row]->checked() ? codeCheck_(field.text(), t_.kbdinp_tab[row]->text())
                                      : std::string();
  field.setTextColour(cue.empty() ? forms::kDefaultColour : forms::kRed);
  field.setHint(cue.empty() ? hint : hint + "\n" + cue);
}

}  // namespace tandrel
