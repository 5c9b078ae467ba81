// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The editor tables, the two button layers and their banks, the keyboard flag rule and the
// editor reset, driven through the window's own controls after a real start-up.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "ui/tjsctl.h"

namespace tandrel {
namespace {

using Texts = std::array<std::string, kRows>;
using Flags = std::array<bool, kRows>;

// One layer as the rows show it.
struct Rows {
  // Entry i of each array belongs to row i, and the defaulted comparison covers all three arrays,
  // so one differing text or flag makes two layers unequal.
  Texts sequences;
  Texts codes;
  Flags keyboard;
  bool operator==(const Rows&) const = default;
};

// Reads the controls themselves, so it gives the layer on show, including text that no bank has
// received yet. bankOf reads the stored copy instead.
Rows rowsOf(const Tjsctl& w) {
  Rows rows;
  for (int i = 0; i < kRows; ++i) {
    rows.sequences[i] = w.kbdinp_tab[i]->text();
    rows.codes[i] = w.kbdcode_tab[i]->text();
    rows.keyboard[i] = w.keybut_tab[i]->checked();
  }
  return rows;
}

// The braces fill Rows by position: sequences, codes, keyboard. The first two have the same type,
// so swapping them would still compile.
Rows bankOf(const Tjsctl& w, int bank) {
  return {w.bank_kbdinp()[bank], w.bank_kbdcode()[bank], w.bank_keybut()[bank]};
}

// A layer whose every row is told apart by the tag, with keyboard mode on the rows that the
// pattern picks.
Rows sampleLayer(const std::string& tag, bool (*keyboard)(int)) {
  Rows rows;
  for (int i = 0; i < kRows; ++i) {
    // With the tag "shifted", row 7 gets "shifted keys 7" and "shifted code 7", so a text that
    // lands in the wrong row, column or layer shows up in a comparison.
    rows.sequences[i] = tag + " keys " + std::to_string(i);
    rows.codes[i] = tag + " code " + std::to_string(i);
    rows.keyboard[i] = keyboard(i);
  }
  return rows;
}
// Picks rows 0, 3, 6 and so on, while notEveryThird picks exactly the others. With one pattern per
// layer, every row's flag differs between the layers, and a flag carried over from the wrong layer
// cannot go unnoticed.
bool everyThird(int i) { return i % 3 == 0; }
bool notEveryThird(int i) { return i % 3 != 0; }

// Types a layer into the rows as a user would.
void typeRows(Tjsctl& w, const Rows& rows) {
  for (int i = 0; i < kRows; ++i) {
    // userToggle flips the box, so it may only be called where the box differs from the wanted
    // state. The texts are set on rows without keyboard mode too, so the tests also cover
    // sequences kept in disabled fields.
    if (w.keybut_tab[i]->checked() != rows.keyboard[i]) w.keybut_tab[i]->userToggle();
    w.kbdinp_tab[i]->userSetText(rows.sequences[i]);
    w.kbdcode_tab[i]->userSetText(rows.codes[i]);
  }
}

// A box without a selection contributes -1, which is what the reset tests compare against.
std::vector<int> indexes(const std::array<forms::ComboBox*, kRows>& boxes) {
  std::vector<int> out;
  for (const forms::ComboBox* box : boxes) out.push_back(box->itemIndex());
  return out;
}

// The length comes from the group itself, so comparing with a vector of kRows entries also fails
// when the group has a different number of items.
std::vector<bool> ticks(const forms::CheckGroup& group) {
  std::vector<bool> out;
  for (int i = 0; i < group.itemCount(); ++i) out.push_back(group.checked(i));
  return out;
}

// The item must lie in 0 to kRows - 1, as the index is not checked.
std::vector<bool> onlyTicked(int item) {
  std::vector<bool> out(kRows, false);
  out[static_cast<size_t>(item)] = true;
  return out;
}

// Everything of the axis editor.
struct Axes {
  // Index and text are recorded separately because a box could keep showing an old text after its
  // selection is cleared. The item lists are included so that a reset which empties them is
  // noticed.
  std::vector<int> sticks, sources;
  std::vector<std::string> stickTexts, sourceTexts, deadzones;
  std::vector<std::vector<std::string>> stickItems;
  std::vector<bool> inverted;
  bool operator==(const Axes&) const = default;
};

Axes axesOf(const Tjsctl& w) {
  Axes a;
  a.sticks = indexes(w.axdis_tab);
  a.sources = indexes(w.src_tab);
  for (int n = 0; n < kRows; ++n) {
    a.stickTexts.push_back(w.axdis_tab[n]->text());
    a.sourceTexts.push_back(w.src_tab[n]->text());
    a.deadzones.push_back(w.dz_tab[n]->text());
    a.stickItems.push_back(w.axdis_tab[n]->items());
  }
  a.inverted = ticks(w.Invertax);
  return a;
}

// Everything of the button editor: both layers, the stick boxes, the shift controls.
struct Buttons {
  // rows is what the controls show, bank0 the stored unshifted layer and bank1 the stored shifted
  // one. The bank of the layer on show may lag behind rows, since typing does not update it until
  // the next switch or savebank.
  Rows rows, bank0, bank1;
  std::vector<int> sticks;
  std::vector<bool> normal, shifted;
  int shiftButton;
  bool layer;
  bool operator==(const Buttons&) const = default;
};

// Filled by position, so the order must follow the declaration of Buttons. Swapping the two banks,
// or normal and shifted, would compile and mix up the layers.
Buttons buttonsOf(const Tjsctl& w) {
  return {rowsOf(w),         bankOf(w, 0),      bankOf(w, 1),           indexes(w.bu_tab),
          ticks(w.normbtns), ticks(w.shftbtns), w.shiftbtn.itemIndex(), w.shftyn.checked()};
}

// The one rule for the key-sequence fields: enabled exactly while their row types keys.
void expectFieldsFollowBoxes(const Tjsctl& w) {
  // The code field is expected to be enabled in either case; only the sequence field depends on
  // the keyboard box.
  for (int i = 0; i < kRows; ++i) {
    EXPECT_EQ(w.kbdinp_tab[i]->enabled(), w.keybut_tab[i]->checked()) << "row " << i;
    EXPECT_TRUE(w.kbdcode_tab[i]->enabled()) << "row " << i;
  }
}

// The two activation groups take turns: this check and expectShiftedOnShow each require one to be
// visible and the other hidden. shftbtns must also be disabled while it is hidden.
void expectUnshiftedOnShow(const Tjsctl& w) {
  EXPECT_FALSE(w.shftyn.checked());
  EXPECT_EQ(w.shftyn.caption(), "Not shifted");
  EXPECT_EQ(w.shftyn.textColour(), forms::kDefaultColour);
  EXPECT_EQ(w.shftbtns.textColour(), forms::kDefaultColour);
  EXPECT_TRUE(w.normbtns.visible());
  EXPECT_FALSE(w.shftbtns.visible());
  EXPECT_FALSE(w.shftbtns.enabled());
}

void expectShiftedOnShow(const Tjsctl& w) {
  EXPECT_TRUE(w.shftyn.checked());
  EXPECT_EQ(w.shftyn.caption(), "Shifted");
  EXPECT_EQ(w.shftyn.textColour(), forms::kRed);
  EXPECT_EQ(w.shftbtns.textColour(), forms::kRed);
  EXPECT_FALSE(w.normbtns.visible());
  EXPECT_TRUE(w.shftbtns.visible());
  EXPECT_TRUE(w.shftbtns.enabled());
}

// Value-initialised: empty texts and keyboard mode off in every row.
const Rows kEmptyLayer{};

class EditorTables : public testing::ProgramFixture {
 protected:
  // Each test gets its own started program, whose start-up reset has already left both banks empty
  // and the unshifted layer on show.
  void SetUp() override { start(); }

  // Fills the whole editor with the user's work, the shifted layer left on show.
  void fillEverything() {
    Tjsctl& w = jsctl();
    for (int n = 0; n < kRows; ++n) {
      // The items must be there before the selection, as an index needs an item to point to. Even
      // rows take the stick and odd rows the pedals; the button rows below do the opposite, so
      // mixing up the two tables would show.
      w.axdis_tab[n]->assignItems({"\"Stick\":", "\"Pedals\":"});
      w.axdis_tab[n]->userSelect(n % 2);
      // Row 0 gets source 5 and row 17 gets 22, so no row already holds its own number, the value
      // a reset gives it.
      w.src_tab[n]->userSelect((n + 5) % 25);
      w.dz_tab[n]->userSetText(std::to_string(100 + n));
      w.Invertax.userSetChecked(n, n % 2 == 0);
      w.bu_tab[n]->assignItems({"\"Stick\":", "\"Pedals\":"});
      w.bu_tab[n]->userSelect(1 - n % 2);
      w.normbtns.userSetChecked(n, n % 4 == 0);
    }
    w.tmpcombo.assignItems({"vendor=0x046d product=0xc286", "vendor=0x06a3 product=0x0763"});
    // Set without userSelect, because a user's choice here selects the same item in every stick
    // box and would wipe out the alternating choices made above.
    w.tmpcombo.setItemIndex(1);
    w.shiftbtn.userSelect(4);
    // The order matters: the toggle stores these rows in bank 0 and loads the still empty bank 1,
    // so the unshifted layer has to be typed before it and the shifted layer after it. The shifted
    // texts then exist only in the rows, and bank 1 stays empty until the next switch.
    typeRows(w, sampleLayer("unshifted", everyThird));
    w.shftyn.userToggle();
    typeRows(w, sampleLayer("shifted", notEveryThird));
    // Ticked after the toggle, since the shifted group is hidden and disabled until then.
    for (int n = 0; n < kRows; ++n) w.shftbtns.userSetChecked(n, n % 5 == 0);
  }

  forms::Button& resetButton() { return jsctl().control<forms::Button>("resettandrel"); }
};

TEST_F(EditorTables, EntryNIsTheControlWhoseNameEndsInN) {
  const Tjsctl& w = jsctl();
  for (int n = 0; n < kRows; ++n) {
    const std::string number = std::to_string(n);
    // Only the bu controls pad their number: entry 5 is "bu05" but "src5", and entry 17 is "bu17"
    // and "src17".
    const std::string twoDigits = (n < 10 ? "0" : "") + number;
    EXPECT_EQ(w.axdis_tab[n], w.find("ax_dis" + number));
    EXPECT_EQ(w.src_tab[n], w.find("src" + number));
    EXPECT_EQ(w.dz_tab[n], w.find("dz" + number));
    EXPECT_EQ(w.bu_tab[n], w.find("bu" + twoDigits));
    EXPECT_EQ(w.kbdinp_tab[n], w.find("kbdinp" + number));
    EXPECT_EQ(w.kbdcode_tab[n], w.find("kbdcode" + number));
    EXPECT_EQ(w.keybut_tab[n], w.find("keybut" + number));
  }
}

// Start-up's full reset replaces the design contents of the button rows.
TEST_F(EditorTables, StartUpShowsAnEmptyUnshiftedLayer) {
  const Tjsctl& w = jsctl();
  EXPECT_EQ(rowsOf(w), kEmptyLayer);
  EXPECT_EQ(bankOf(w, 0), kEmptyLayer);
  EXPECT_EQ(bankOf(w, 1), kEmptyLayer);
  EXPECT_EQ(indexes(w.bu_tab), std::vector<int>(kRows, -1));
  EXPECT_EQ(w.shiftbtn.itemIndex(), -1);
  EXPECT_EQ(w.shiftbtn.text(), "");
  expectUnshiftedOnShow(w);
  expectFieldsFollowBoxes(w);
}

TEST_F(EditorTables, EachLayerKeepsItsOwnTextsCodesAndFlags) {
  Tjsctl& w = jsctl();
  // Start-up leaves these boxes at -1, so index 0 is a visible choice that must survive the layer
  // switches below.
  for (int i = 0; i < kRows; ++i) w.bu_tab[i]->setItemIndex(0);
  w.shiftbtn.userSelect(2);
  const Rows unshifted = sampleLayer("unshifted", everyThird);
  const Rows shifted = sampleLayer("shifted", notEveryThird);
  typeRows(w, unshifted);
  w.normbtns.userSetChecked(3, true);

  // The first switch saves the typed rows to bank 0 and shows bank 1, which nothing has filled
  // yet, hence the empty rows.
  w.shftyn.userToggle();
  expectShiftedOnShow(w);
  EXPECT_EQ(rowsOf(w), kEmptyLayer);
  EXPECT_EQ(bankOf(w, 0), unshifted);
  expectFieldsFollowBoxes(w);
  typeRows(w, shifted);
  w.shftbtns.userSetChecked(7, true);

  // Switching back has to save the shifted rows to bank 1 before loading bank 0 over them, or they
  // would be lost.
  w.shftyn.userToggle();
  expectUnshiftedOnShow(w);
  EXPECT_EQ(rowsOf(w), unshifted);
  EXPECT_EQ(bankOf(w, 1), shifted);
  expectFieldsFollowBoxes(w);

  w.shftyn.userToggle();
  expectShiftedOnShow(w);
  EXPECT_EQ(rowsOf(w), shifted);
  expectFieldsFollowBoxes(w);

  // Common to both layers, and never banked.
  EXPECT_EQ(indexes(w.bu_tab), std::vector<int>(kRows, 0));
  EXPECT_EQ(w.shiftbtn.itemIndex(), 2);
  // Each layer has its own activation group.
  EXPECT_EQ(ticks(w.normbtns), onlyTicked(3));
  EXPECT_EQ(ticks(w.shftbtns), onlyTicked(7));
}

TEST_F(EditorTables, SwitchingThereAndBackChangesNothing) {
  Tjsctl& w = jsctl();
  fillEverything();
  // The fill leaves the shifted layer on show for round 0. The single toggle at the end of the
  // loop body moves to the unshifted layer for round 1.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "from the shifted layer" : "from the unshifted layer");
    const Axes axes = axesOf(w);
    // Not const, because one bank is adjusted below to form the expected state. In round 0 bank1
    // is still empty here, and after switching there and back it holds the shifted rows.
    Buttons before = buttonsOf(w);
    w.shftyn.userToggle();
    expectFieldsFollowBoxes(w);
    w.shftyn.userToggle();
    expectFieldsFollowBoxes(w);
    Buttons after = buttonsOf(w);
    // The bank of the layer on show is brought up to date by the switch; everything else stays.
    (before.layer ? before.bank1 : before.bank0) = before.rows;
    EXPECT_EQ(after, before);
    EXPECT_EQ(axesOf(w), axes);
    w.shftyn.userToggle();
  }
}

TEST_F(EditorTables, KeyboardBoxEnablesItsOwnKeySequenceField) {
  Tjsctl& w = jsctl();
  w.keybut_tab[5]->userToggle();
  EXPECT_TRUE(w.kbdinp_tab[5]->enabled());
  expectFieldsFollowBoxes(w);
  w.keybut_tab[5]->userToggle();
  EXPECT_FALSE(w.kbdinp_tab[5]->enabled());

  // Another sender is no keyboard box of a row.
  w.kbdinp_tab[6]->setEnabled(true);
  // Row 6 now breaks the rule on purpose: its field is enabled while its box is off. If the
  // handler applied the rule to all rows whatever the sender, the field would be disabled again.
  w.keybutXChange(w.shftyn);
  EXPECT_TRUE(w.kbdinp_tab[6]->enabled());
}

TEST_F(EditorTables, SaveAndRestoreCopyBetweenRowsAndBank) {
  Tjsctl& w = jsctl();
  const Rows layer = sampleLayer("row", notEveryThird);
  typeRows(w, layer);
  // The argument alone picks the bank: bank 1 is written although the unshifted layer is on show,
  // and bank 0 stays empty.
  w.savebank(1);
  EXPECT_EQ(bankOf(w, 1), layer);
  EXPECT_EQ(bankOf(w, 0), kEmptyLayer);

  // Loading the empty bank first clears the rows, so the later match with the sample can only come
  // from bank 1.
  w.restorebank(0);
  EXPECT_EQ(rowsOf(w), kEmptyLayer);
  expectFieldsFollowBoxes(w);
  w.restorebank(1);
  EXPECT_EQ(rowsOf(w), layer);
  expectFieldsFollowBoxes(w);
  // Restoring does not touch the layer switch.
  expectUnshiftedOnShow(w);
}

TEST_F(EditorTables, FullResetClearsBothLayersAndTheAxes) {
  Tjsctl& w = jsctl();
  fillEverything();
  const Axes axesBefore = axesOf(w);
  const auto selectorItems = w.tmpcombo.items();

  resetButton().userClick();

  const Axes axes = axesOf(w);
  for (int n = 0; n < kRows; ++n) {
    EXPECT_EQ(axes.sticks[n], -1);
    EXPECT_EQ(axes.stickTexts[n], "");
    // The default source of row n is item n, whose text is the number itself, so row 4 shows "4".
    EXPECT_EQ(axes.sources[n], n);
    EXPECT_EQ(axes.sourceTexts[n], std::to_string(n));
  }
  // A reset clears choices, not the lists they are made from. Deadzones and the default stick
  // selector are also left as they were.
  EXPECT_EQ(axes.stickItems, axesBefore.stickItems);
  EXPECT_EQ(axes.deadzones, axesBefore.deadzones);
  EXPECT_EQ(axes.inverted, std::vector<bool>(kRows, false));
  EXPECT_EQ(w.tmpcombo.items(), selectorItems);
  EXPECT_EQ(w.tmpcombo.itemIndex(), 1);

  const Buttons cleared{kEmptyLayer,
                        kEmptyLayer,
                        kEmptyLayer,
                        std::vector<int>(kRows, -1),
                        std::vector<bool>(kRows, false),
                        std::vector<bool>(kRows, false),
                        -1,
                        false};
  EXPECT_EQ(buttonsOf(w), cleared);
  EXPECT_EQ(w.shiftbtn.text(), "");
  expectUnshiftedOnShow(w);
  expectFieldsFollowBoxes(w);

  // The shifted layer is empty too once it is on show again.
  w.shftyn.userToggle();
  // The toggle loads bank 1 into the rows, so this would catch a reset that cleared only the layer
  // on show.
  EXPECT_EQ(rowsOf(w), kEmptyLayer);
  expectFieldsFollowBoxes(w);
}

TEST_F(EditorTables, AxesOnlyResetLeavesTheButtonEditor) {
  Tjsctl& w = jsctl();
  fillEverything();
  const Buttons buttons = buttonsOf(w);
  const Axes before = axesOf(w);

  // Mode 1 resets the axes only. The shifted layer must stay on show with its unsaved rows, which
  // the buttons snapshot includes.
  w.reseteditor(1);

  EXPECT_EQ(buttonsOf(w), buttons);
  expectShiftedOnShow(w);
  expectFieldsFollowBoxes(w);
  // Starting from the old state and changing only what the reset should touch makes the comparison
  // also prove that deadzones and stick items are kept.
  Axes expected = before;
  for (int n = 0; n < kRows; ++n) {
    expected.sticks[n] = -1;
    expected.stickTexts[n] = "";
    expected.sources[n] = n;
    expected.sourceTexts[n] = std::to_string(n);
    expected.inverted[n] = false;
  }
  EXPECT_EQ(axesOf(w), expected);
}

TEST_F(EditorTables, ButtonsOnlyResetLeavesTheAxisEditor) {
  Tjsctl& w = jsctl();
  fillEverything();
  const Axes axes = axesOf(w);

  // Mode 2 resets the buttons only. It also returns to the unshifted layer, although the fill left
  // the shifted one on show.
  w.reseteditor(2);

  EXPECT_EQ(axesOf(w), axes);
  const Buttons buttons = buttonsOf(w);
  EXPECT_EQ(buttons.rows, kEmptyLayer);
  EXPECT_EQ(buttons.bank0, kEmptyLayer);
  EXPECT_EQ(buttons.bank1, kEmptyLayer);
  EXPECT_EQ(buttons.sticks, std::vector<int>(kRows, -1));
  EXPECT_EQ(buttons.normal, std::vector<bool>(kRows, false));
  EXPECT_EQ(buttons.shifted, std::vector<bool>(kRows, false));
  EXPECT_EQ(buttons.shiftButton, -1);
  expectUnshiftedOnShow(w);
  expectFieldsFollowBoxes(w);
  EXPECT_EQ(w.tmpcombo.itemIndex(), 1);
}

TEST_F(EditorTables, UnknownResetModeDoesNothing) {
  Tjsctl& w = jsctl();
  fillEverything();
  const Axes axes = axesOf(w);
  const Buttons buttons = buttonsOf(w);
  // These values lie on both sides of modes 1 and 2. The editor is filled first because a reset of
  // an empty one would go unseen.
  for (int mode : {-1, 3, 42}) {
    w.reseteditor(mode);
    EXPECT_EQ(axesOf(w), axes) << mode;
    EXPECT_EQ(buttonsOf(w), buttons) << mode;
  }
}

}  // namespace
}  // namespace tandrel
