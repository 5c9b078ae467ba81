// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The key-sequence translator's two actions: one row on a double click, every keyboard row on
// show for "Translate all Buttons".
#include "editor/editor.h"
#include "editor/translatekeys.h"

namespace tandrel {

void Editor::translateRow(int row) {
  // The field is enabled only while its row types keys, so its keyboard box is not asked again.
  if (row < 0 || row >= kRows) return;
  setKeyCode(row, translatekeys(t_.kbdinp_tab[row]->text()));
}

void Editor::translateAll() {
  // Only the layer on show: the other one lives in its bank and is translated when shown.
  for (int n = 0; n < kRows; ++n) {
    setKeyCode(n, t_.keybut_tab[n]->checked() ? translatekeys(t_.kbdinp_tab[n]->text()) : "");
  }
}

}  // namespace tandrel
