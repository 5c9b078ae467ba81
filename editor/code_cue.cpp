// The code fields' cue: a code that joymap would refuse or cut shows in red, and its tooltip ends
// with what is wrong and what to type instead. The cue follows every change of the field's text
// and of its row's keyboard box.
#include "mapfile/map_check.h"
#include "ui/tjsctl.h"

namespace tandrel {

void Tjsctl::setKeyCode(int row, std::string code) {
  kbdcode_tab[row]->setText(std::move(code));
  showCodeCheck(row);
}

void Tjsctl::showCodeCheck(int row) {
  forms::Edit& field = *kbdcode_tab[row];
  // The field's own hint without the line this cue added last time.
  std::string hint = field.hint();
  std::string& cue = codeCues_[row];
  if (!cue.empty() && hint.ends_with("\n" + cue)) hint.resize(hint.size() - cue.size() - 1);

  // A row in joystick mode writes no code, so its field holds nothing to warn of.
  const std::vector<MapFinding> findings =
      keybut_tab[row]->checked() ? checkKeyCode(field.text()) : std::vector<MapFinding>{};
  cue = findings.empty() ? std::string() : describeFinding(findings.front());
  field.setTextColour(findings.empty() ? forms::kDefaultColour : forms::kRed);
  field.setHint(cue.empty() ? hint : hint + "\n" + cue);
}

void Tjsctl::kbdcodeXChange(forms::Control& sender) {
  for (int n = 0; n < kRows; ++n) {
    if (kbdcode_tab[n] == &sender) showCodeCheck(n);
  }
}

}  // namespace tandrel
