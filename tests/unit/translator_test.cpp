// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The key-sequence translator: the notation's cases as one table, then the two actions of the
// window that run it.
#include <gtest/gtest.h>

#include <string>

#include "editor/translatekeys.h"
#include "support/program_fixture.h"
#include "ui/tjsctl.h"

namespace tandrel {
namespace {

struct Case {
  std::string sequence;
  std::string code;
};

const std::string k255(255, 'x');
const std::string k254(254, 'x');

// The code of a run of plain keys, each pressed and released, two blanks between keys.
std::string taps(const std::string& keys) {
  std::string code;
  for (char key : keys) {
    if (!code.empty()) code += "  ";
    code += std::string(1, key) + " REL " + std::string(1, key);
  }
  return code;
}

const Case kCases[] = {
    // The notation's own examples.
    {"abc", "a REL a  b REL b  c REL c"},
    {"Hi", "leftshift h REL h REL leftshift   i REL i"},
    {"[f1]", "f1 REL f1"},
    {"[F1]", "F1 REL F1"},
    {"[leftctrl]c", "leftctrl c REL c  REL leftctrl"},
    {"[leftctrl][leftalt][delete]", "leftctrl leftalt delete REL delete  REL leftctrl REL leftalt"},
    {"[leftctrl]A", "leftctrl  leftshift a REL a REL leftshift   REL leftctrl"},
    {"[LeftCtrl]c", "LeftCtrl REL LeftCtrl  c REL c"},
    {"a b", "a REL a  b REL b"},
    {"1!", "1 REL 1  ! REL !"},
    {"x # comment", "x REL x"},
    // Nothing to type.
    {"", ""},
    {"    ", ""},
    {"#abc", ""},
    {"# [leftctrl]", ""},
    // Blanks only separate.
    {"ab", "a REL a  b REL b"},
    {"  a   b  ", "a REL a  b REL b"},
    // So do tabs and other control characters: joymap splits the code at white space, and a
    // tab key or a NUL in it would leave a "REL" without its key.
    {"a\tb", "a REL a  b REL b"},
    {std::string("\x01x\0\n", 4), "x REL x"},
    // A closing bracket on its own is a key; names go out as typed.
    {"]", "] REL ]"},
    {"a]", "a REL a  ] REL ]"},
    {"[num1][enter]", "num1 REL num1  enter REL enter"},
    // A name that cannot be one word of the code is no name: "kp 7 REL kp 7" would press 7
    // twice and release it once, and "REL REL REL" releases an unpressed key.
    {"[kp 7]", "[ REL [  " + taps("kp7") + "  ] REL ]"},
    {"[kp\t7]", "[ REL [  " + taps("kp7") + "  ] REL ]"},
    {"[REL]",
     "[ REL [   leftshift r REL r REL leftshift    leftshift e REL e REL leftshift    "
     "leftshift l REL l REL leftshift   ] REL ]"},
    {"[RELEASE]", "RELEASE REL RELEASE"},
    // A modifier is released after the next key, and only then.
    {"[leftshift][rightalt]x[leftctrl]y",
     "leftshift rightalt x REL x  REL leftshift REL rightalt leftctrl y REL y  REL leftctrl"},
    {"[leftmeta]Q", "leftmeta  leftshift q REL q REL leftshift   REL leftmeta"},
    // Modifiers still held at the end are released there.
    {"[leftctrl]", "leftctrl REL leftctrl"},
    {"[rightshift]", "rightshift REL rightshift"},
    {"a[leftctrl][leftalt]", "a REL a  leftctrl leftalt REL leftctrl REL leftalt"},
    {"[leftctrl] # held", "leftctrl REL leftctrl"},
    // An empty name is no key, and a held modifier waits on past it.
    {"[]", ""},
    {"a[]b", "a REL a  b REL b"},
    {"[leftctrl][]c", "leftctrl c REL c  REL leftctrl"},
    // A "[" without its "]" in the next 255 characters is a key, and what follows is read on.
    {"[", "[ REL ["},
    {"[f1", "[ REL [  f REL f  1 REL 1"},
    {"[leftctrl", "[ REL [  " + taps("leftctrl")},
    {"[leftctrl][", "leftctrl [ REL [  REL leftctrl"},
    {"[" + k254 + "]", k254 + " REL " + k254},
    {"[" + k255 + "]", "[ REL [  " + taps(k255) + "  ] REL ]"},
    // A character of several UTF-8 bytes is one key, named by the whole character.
    {"\xc3\xa9", "\xc3\xa9 REL \xc3\xa9"},
    {"a\xe2\x82\xac"
     "b",
     "a REL a  \xe2\x82\xac REL \xe2\x82\xac  b REL b"},
    {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80 REL \xf0\x9f\x98\x80"},
    {"\xc3\x89", "\xc3\x89 REL \xc3\x89"},
    {"[leftalt]\xc3\xa9", "leftalt \xc3\xa9 REL \xc3\xa9  REL leftalt"},
    {"[\xc3\xa9]", "\xc3\xa9 REL \xc3\xa9"},
};

TEST(Translatekeys, Table) {
  for (const Case& c : kCases) {
    EXPECT_EQ(translatekeys(c.sequence), c.code) << "sequence \"" << c.sequence << "\"";
  }
}

TEST(Translatekeys, Modifiers) {
  for (const char* name : {"leftctrl", "leftshift", "rightshift", "leftalt", "leftmeta",
                           "rightctrl", "rightalt", "shift", "xaltx"}) {
    EXPECT_TRUE(ismodifier(name)) << name;
  }
  for (const char* name : {"LeftCtrl", "SHIFT", "esc", "f1", "tab", "kpenter", "", "ctr"}) {
    EXPECT_FALSE(ismodifier(name)) << name;
  }
}

class Translator : public testing::ProgramFixture {
 protected:
  // Puts row n into keyboard mode (or out of it) with the given key sequence and code.
  void setRow(int n, bool keyboard, const std::string& sequence, const std::string& code) {
    Tjsctl& w = jsctl();
    w.keybut_tab[n]->setChecked(keyboard);
    w.kbdinp_tab[n]->userSetText(sequence);
    w.kbdcode_tab[n]->userSetText(code);
  }
};

TEST_F(Translator, DoubleClickTranslatesThatRowOverAHandTypedCode) {
  start();
  Tjsctl& w = jsctl();
  setRow(3, true, "Hi", "typed by hand");
  setRow(4, true, "abc", "left alone");

  w.kbdinp_tab[3]->userDoubleClick();
  EXPECT_EQ(w.kbdcode_tab[3]->text(), "leftshift h REL h REL leftshift   i REL i");
  EXPECT_EQ(w.kbdcode_tab[4]->text(), "left alone");
  EXPECT_EQ(w.kbdinp_tab[3]->text(), "Hi");

  w.kbdinp_tab[17]->userSetText("[f12]");
  w.kbdinp_tab[17]->userDoubleClick();
  EXPECT_EQ(w.kbdcode_tab[17]->text(), "f12 REL f12");
  EXPECT_TRUE(platform.errors.empty());
}

TEST_F(Translator, TranslateAllHandlesTheKeyboardRowsOfTheLayerOnShow) {
  start();
  Tjsctl& w = jsctl();
  auto& translateAll = w.control<forms::Button>("translate_btns");

  // The shifted layer gets a row of its own, then goes back into its bank.
  w.shftyn.userToggle();
  setRow(0, true, "q", "shifted code");
  w.shftyn.userToggle();

  setRow(0, true, "abc", "");
  setRow(1, false, "xyz", "stale");
  setRow(2, true, "", "stale too");
  translateAll.userClick();
  EXPECT_EQ(w.kbdcode_tab[0]->text(), "a REL a  b REL b  c REL c");
  for (int n = 1; n < kRows; ++n) EXPECT_EQ(w.kbdcode_tab[n]->text(), "") << "row " << n;
  EXPECT_EQ(w.kbdinp_tab[1]->text(), "xyz");
  EXPECT_EQ(w.bank_kbdcode()[1][0], "shifted code");

  w.shftyn.userToggle();
  EXPECT_EQ(w.kbdcode_tab[0]->text(), "shifted code");
  translateAll.userClick();
  EXPECT_EQ(w.kbdcode_tab[0]->text(), "q REL q");

  // A layer with no row in keyboard mode ends with every code field empty.
  w.keybut_tab[0]->userToggle();
  translateAll.userClick();
  for (int n = 0; n < kRows; ++n) EXPECT_EQ(w.kbdcode_tab[n]->text(), "") << "row " << n;
}

// The code field's cue follows every way its text or its row's mode changes: a translation, the
// user's typing, the layer switch, the keyboard box, the reset.
TEST_F(Translator, ACodeJoymapWouldRefuseShowsRedWithTheFindingAsTheTooltipsLastLine) {
  start();
  Tjsctl& w = jsctl();
  forms::Edit& code = *w.kbdcode_tab[4];
  const std::string hint = code.hint();
  const std::string cue = hint + "\njoymap has no key 1; type [num1] for it";
  auto plain = [&] { return code.textColour() == forms::kDefaultColour && code.hint() == hint; };
  auto marked = [&](const std::string& tooltip) {
    return code.textColour() == forms::kRed && code.hint() == tooltip;
  };

  setRow(4, true, "1", "");
  EXPECT_TRUE(plain()) << "an empty code is no finding";
  w.kbdinp_tab[4]->userDoubleClick();
  EXPECT_TRUE(marked(cue)) << code.hint();
  code.userSetText("num1 REL num1");
  EXPECT_TRUE(plain()) << code.hint();
  code.userSetText("a b c d e f g h i j k l m n o p q");
  EXPECT_TRUE(marked(hint + "\nit plays 17 key events; joymap plays the first 16 and drops the "
                            "rest, which can leave keys held; split the sequence over two "
                            "buttons"))
      << code.hint();
  w.kbdinp_tab[4]->userDoubleClick();
  EXPECT_TRUE(marked(cue));

  w.shftyn.userToggle();
  EXPECT_TRUE(plain()) << "the shifted layer's row is empty";
  w.shftyn.userToggle();
  EXPECT_TRUE(marked(cue)) << "the unshifted layer's code comes back with its cue";

  w.keybut_tab[4]->userToggle();
  EXPECT_TRUE(plain()) << "a row in joystick mode writes no code";
  w.keybut_tab[4]->userToggle();
  EXPECT_TRUE(marked(cue));

  w.control<forms::Button>("resettandrel").userClick();
  EXPECT_TRUE(plain());
}

// What the translation leaves out of the key sequence, from a # on, is told in the code field's
// cue, with the keys that type a #.
TEST_F(Translator, AHashInTheKeySequenceGetsTheCodeFieldsCue) {
  start();
  Tjsctl& w = jsctl();
  forms::Edit& code = *w.kbdcode_tab[2];
  const std::string hint = code.hint();
  setRow(2, true, "a#b", "");
  w.kbdinp_tab[2]->userDoubleClick();
  EXPECT_EQ(code.text(), "a REL a");
  EXPECT_EQ(code.textColour(), forms::kRed);
  EXPECT_EQ(code.hint(), hint +
                             "\nthe key sequence ends at #: the rest, #b, is a comment and is not "
                             "typed; type [leftshift][num3] for #");
  setRow(2, true, "a[leftshift][num3]b", "");
  w.kbdinp_tab[2]->userDoubleClick();
  EXPECT_EQ(code.textColour(), forms::kDefaultColour);
  EXPECT_EQ(code.hint(), hint);
}

}  // namespace
}  // namespace tandrel
