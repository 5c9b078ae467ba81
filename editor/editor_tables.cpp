// Editor tables, button banks, the layer switch, the keyboard flag rule and the editor reset.
#include <span>
#include <string>

#include "ui/tjsctl.h"

namespace tandrel {

namespace {

// The control of row n whose name is the prefix and n, in two digits when asked.
template <typename T>
void fillTable(const Tjsctl& window, std::array<T*, kRows>& table, const char* prefix,
               bool twoDigits = false) {
  for (int n = 0; n < kRows; ++n) {
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal + string.
    std::string name = prefix;
    if (twoDigits && n < 10) name += '0';
    name += std::to_string(n);
    table[n] = &window.control<T>(name);
  }
}

// The steps of the editor reset.

void resetAxes(Tjsctl& w) {
  for (int n = 0; n < kRows; ++n) {
    w.axdis_tab[n]->setItemIndex(-1);
    w.src_tab[n]->setItemIndex(n);
    w.Invertax.setChecked(n, false);
  }
}

void resetButtons(Tjsctl& w) {
  for (int i = 0; i < kRows; ++i) {
    w.bu_tab[i]->setItemIndex(-1);
    w.keybut_tab[i]->setChecked(false);
    w.kbdinp_tab[i]->setText("");
    w.setKeyCode(i, "");
    w.shftbtns.setChecked(i, false);
    w.normbtns.setChecked(i, false);
  }
  w.savebank(0);
  w.savebank(1);
}

void resetShiftButton(Tjsctl& w) { w.shiftbtn.setItemIndex(-1); }

void resetLayer(Tjsctl& w) {
  // Unticking runs the switch only when the box was ticked; the second run settles the captions,
  // colours and groups in every case, over banks that the buttons step has already emptied.
  w.shftyn.setChecked(false);
  w.shftynChange(w.shftyn);
}

using Step = void (*)(Tjsctl&);
constexpr Step kFullReset[] = {resetAxes, resetButtons, resetShiftButton, resetLayer};
constexpr Step kAxesReset[] = {resetAxes};
constexpr Step kButtonsReset[] = {resetButtons, resetLayer, resetShiftButton};
constexpr std::span<const Step> kResetModes[] = {kFullReset, kAxesReset, kButtonsReset};

// How each layer shows itself.
struct LayerLook {
  const char* caption;
  forms::Colour colour;
};
constexpr LayerLook kUnshifted{"Not shifted", forms::kDefaultColour};
constexpr LayerLook kShifted{"Shifted", forms::kRed};

}  // namespace

void Tjsctl::filltables() {
  fillTable(*this, axdis_tab, "ax_dis");
  fillTable(*this, src_tab, "src");
  fillTable(*this, dz_tab, "dz");
  fillTable(*this, bu_tab, "bu", true);
  fillTable(*this, kbdinp_tab, "kbdinp");
  fillTable(*this, kbdcode_tab, "kbdcode");
  fillTable(*this, keybut_tab, "keybut");
}

void Tjsctl::savebank(int bank) {
  for (int i = 0; i < kRows; ++i) {
    bank_kbdinp[bank][i] = kbdinp_tab[i]->text();
    bank_kbdcode[bank][i] = kbdcode_tab[i]->text();
    bank_keybut[bank][i] = keybut_tab[i]->checked();
  }
}

void Tjsctl::restorebank(int bank) {
  // The flag comes last: its change handler enables the key-sequence field to match.
  for (int i = 0; i < kRows; ++i) {
    kbdinp_tab[i]->setText(bank_kbdinp[bank][i]);
    setKeyCode(i, bank_kbdcode[bank][i]);
    keybut_tab[i]->setChecked(bank_keybut[bank][i]);
  }
}

void Tjsctl::shftynChange(forms::Control&) {
  // Runs after the box has changed, so the rows still hold the layer that goes off screen.
  const bool shifted = shftyn.checked();
  const LayerLook& look = shifted ? kShifted : kUnshifted;
  normbtns.setVisible(!shifted);
  shftbtns.setVisible(shifted);
  shftyn.setCaption(look.caption);
  shftyn.setTextColour(look.colour);
  shftbtns.setTextColour(look.colour);
  savebank(shifted ? 0 : 1);
  shftbtns.setEnabled(shifted);
  restorebank(shifted ? 1 : 0);
}

void Tjsctl::keybutXChange(forms::Control& sender) {
  for (int i = 0; i < kRows; ++i) {
    if (keybut_tab[i] != &sender) continue;
    kbdinp_tab[i]->setEnabled(keybut_tab[i]->checked());
    showCodeCheck(i);
  }
}

void Tjsctl::reseteditor(int mode) {
  if (mode < 0 || mode >= static_cast<int>(std::size(kResetModes))) return;
  for (Step step : kResetModes[mode]) step(*this);
}

void Tjsctl::resettandrelClick(forms::Control&) { reseteditor(0); }

}  // namespace tandrel
