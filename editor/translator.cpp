// The key-sequence translator's two actions: one row on a double click, every keyboard row on
// show for "Translate all Buttons".
#include "editor/translatekeys.h"
#include "ui/tjsctl.h"

namespace tandrel {

void Tjsctl::kbdinpXchange(forms::Control& sender) {
  // The field is enabled only while its row types keys, so its keyboard box is not asked again.
  for (int n = 0; n < kRows; ++n) {
    if (kbdinp_tab[n] == &sender) setKeyCode(n, translatekeys(kbdinp_tab[n]->text()));
  }
}

void Tjsctl::translate_btnsClick(forms::Control&) {
  // Only the layer on show: the other one lives in its bank and is translated when shown.
  for (int n = 0; n < kRows; ++n) {
    setKeyCode(n, keybut_tab[n]->checked() ? translatekeys(kbdinp_tab[n]->text()) : "");
  }
}

}  // namespace tandrel
