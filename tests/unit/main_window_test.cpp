// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The main window as designed: names, kinds, captions, hints, first contents and places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "forms/headless.h"
#include "runtime/workspace.h"
#include "ui/tjsctl.h"

namespace tandrel {
namespace {

// Checks a newly built main window, without a display, against tables of names, captions, hints,
// places, sizes, handlers and tab stops. googletest makes a new fixture object for each test, so a
// field changed in one test is back at its first contents in the next. The tests reach controls by
// name through get, or as members of the form, and compare what they hold with the tables. Most of
// them read the window as it was constructed; the key sequence test also acts as a user would,
// with typed text and a key press.
class MainWindow : public ::testing::Test {
 protected:
  // The order of these members is a rule: the application is built on the platform, and the form
  // on the application and the workspace. Members are constructed from top to bottom and destroyed
  // in reverse, so the form goes first and what it was given outlives it.
  forms::HeadlessPlatform platform;
  forms::Application application{platform};
  Workspace workspace;
  Tjsctl jsctl{application, workspace};

  // T is the base forms::Control where a test reads what the kinds share, such as hint, bounds and
  // font, and a concrete class where it needs that class's own members, such as digitsOnly of an
  // Edit.
  template <typename T>
  T& get(const std::string& name) {
    return jsctl.control<T>(name);
  }
};

// Tries one kind after another and returns the text of the first cast that succeeds: a caption for
// labels, buttons, check boxes and groups, the current text for edits, memos and combo boxes. A
// control of another kind gives "?", which no row of the caption table expects, so it fails there
// instead of passing unread.
std::string captionOf(const forms::Control& c) {
  if (auto* l = dynamic_cast<const forms::Label*>(&c)) return l->caption();
  if (auto* b = dynamic_cast<const forms::Button*>(&c)) return b->caption();
  if (auto* x = dynamic_cast<const forms::CheckBox*>(&c)) return x->caption();
  if (auto* g = dynamic_cast<const forms::CheckGroup*>(&c)) return g->caption();
  if (auto* e = dynamic_cast<const forms::Edit*>(&c)) return e->text();
  if (auto* m = dynamic_cast<const forms::Memo*>(&c)) return m->text();
  if (auto* k = dynamic_cast<const forms::ComboBox*>(&c)) return k->text();
  return "?";
}

// Design values: where the window's design puts each control, and what it shows.
struct Expected {
  const char* name;
  // A left below 0 means that the place is not checked, and then top is not looked at either. The
  // rows for tmpmemo, tmpnames, Mapfile and damap use -1 for this.
  int left, top;
  const char* caption;  // caption, or the first text
  // Null and "" differ here: null leaves the hint unchecked, while "" demands that the control has
  // no hint text.
  const char* hint;
};

// The controls the window deliberately stands elsewhere than their design place (the layout
// table says why), and where they stand instead.
struct Departure {
  const char* name;
  int left, top;
};
// The table in the caption test keeps the design place of these labels, so both numbers stay on
// record. Label16 is listed there at 480, 16 but has to stand at 452, 12.
constexpr Departure kDepartures[] = {{"Label16", 452, 12}, {"Label9", 1036, 149}};

// Finds the departure by the characters of the name; wrapping one side in a string_view keeps ==
// from comparing two pointers. Null means that the design place holds.
const Departure* departureOf(const char* name) {
  for (const Departure& d : kDepartures) {
    if (std::string_view(d.name) == name) return &d;
  }
  return nullptr;
}

// One row drives up to four checks: caption, hint, left and top. Rows repeated down the window are
// sampled: the button row place comes from 191 + 32 * row, so bu17 is expected at 191 + 544 = 735.
TEST_F(MainWindow, ControlsCarryTheirCaptionsHintsAndPlaces) {
  const Expected table[] = {
      {"Label6", 112, 8, "Joystick devices found:", ""},
      {"Label16", 480, 16, "Select default stick : ",
       "populates all axes / buttons. change the few you want different"},
      {"tmpcombo", 600, 6, "tmpcombo", ""},
      {"showUIhelp", 776, 48, "Show short Help", ""},
      {"showlic", 776, 96, "show GPLv3 license", ""},
      {"Label5", 16, 130, "Virtual stick :", ""},
      {"Label7", 152, 128, "Select which joystick controls axis, blank it to disable :", ""},
      {"Label17", 177, 152, "type ", nullptr},
      {"Label18", 472, 152, "type ", nullptr},
      {"Label19", 248, 152, "deadzone", ""},
      {"Label20", 536, 152, "deadzone", ""},
      {"Invertax", 480, 632, "Invert axes", "Axis must be assigned to a stick before saving !!"},
      {"loadsticks", 608, 173, "Load stick selection",
       "*can* load the stick selection IF they are plugged in..."},
      {"loadmapbut", 608, 209, "Load map key seq.", ""},
      {"savemapbut", 608, 250, "Save map", ""},
      {"loadmap", 608, 289, "Start loadmap -c ", "choose map, start loadmap async in xterm.. "},
      {"exitmap", 608, 329, "Stop loadmap", "stops any loadmap"},
      {"stickmon", 608, 362, "Stick monitor",
       "shows each stick's axes and buttons as you move them (Ctrl+M)"},
      {"resettandrel", 608, 395, "Reset tandrelUI", "clear all data"},
      {"rungame", 312, 478, "rungame", "Double click to run game..."},
      {"gamelist", 312, 528, "gamelist",
       "Format : <cmd 2 start game>|<path to mapfile>\nKeep it on *one* line !!\nDouble click to "
       "save to run game list.\n ... mapfile is optional, but you MUST have '|' after <cmd 2 "
       "start game>\nEntries will be remebered"},
      {"shiftLabel19", 838, 144, "Shift button #", ""},
      {"shiftbtn", 958, 136, "",
       "a) Set which button is shift button \nb) DO NOT forget to assign a stick to this button # "
       "\nbelow, or tandrelUI does not know which stick is supposed to \ndo have the switching "
       "button ...."},
      {"shftyn", 1128, 141, "Not shifted",
       "Unshifted and Shifted buttons activation :\nchoose to edit Unshifted or Shifted "
       "buttons.\nNote: a shift button needs to be defined for shift buttons to work"},
      {"translate_btns", 1344, 141, "Translate all Buttons", ""},
      {"Label15", 794, 173, "B#", ""},
      {"Label8", 838, 171, "Joystick controlling the button :", "if blank, button will be dead !"},
      {"Label9", 1064, 165, "Btn or Kbd", "If selected = keystrokes.. else pass on button "},
      {"Label10", 1208, 166, "Desired key sequence:", ""},
      {"Label14", 1411, 166, "Translated into Joymap code :", ""},
      {"normbtns", 1128, 165, "Norm btns", "these tick boxes determine if button is active or not"},
      {"shftbtns", 1128, 165, "Shift Btns",
       "if selected, you can assign keyboard output to a button press.\nThe button will no longer "
       "be sent !!\nShifted btns will work IF a shift button is assigned\n"},
      {"tmpmemo", -1, -1, "tmpmemo", ""},
      {"tmpnames", -1, -1, "tmpnames", ""},
      {"Mapfile", -1, -1, "Mapfile", ""},
      {"damap", -1, -1, "damap used to output mapfile", ""},
      {"ax_dis0", 16, 173, "Choose stick", ""},
      {"ax_dis17", 224, 696, "Choose stick", ""},
      {"src6", 472, 173, "6", nullptr},
      {"dz12", 248, 474, "0", ""},
      {"bu00", 820, 191, "src", ""},
      {"bu17", 820, 191 + 32 * 17, "src", ""},
      {"kbdinp5", 1199, 191 + 32 * 5, "#", "Double click to translate.."},
      {"kbdcode5", 1400, 191 + 32 * 5, "",
       "translated into yoymap code... dbl click key sequence to get it here"},
      {"B0", 792, 191, "B1", ""},
      {"B17", 792, 191 + 32 * 17, "B18", ""},
  };
  for (const Expected& e : table) {
    // Each failure below names the control through this trace, since the compared values alone
    // would not tell which row of the table was wrong.
    SCOPED_TRACE(e.name);
    forms::Control& c = get<forms::Control>(e.name);
    EXPECT_EQ(captionOf(c), e.caption);
    // The hints of Label17, Label18 and src6 are null in the table because AxisRowsFromTheirTables
    // compares them with those of other controls.
    if (e.hint) {
      EXPECT_EQ(c.hint(), e.hint);
    }
    if (e.left >= 0) {
      // A departure replaces both coordinates at once. For Label9 the table says 1064, 165, but
      // departureOf returns 1036, 149 and those are compared.
      const Departure* moved = departureOf(e.name);
      EXPECT_EQ(c.bounds().left, moved ? moved->left : e.left);
      EXPECT_EQ(c.bounds().top, moved ? moved->top : e.top);
    }
  }
  const std::pair<const char*, int> headingFonts[] = {
      {"Label6", 20}, {"Label5", 18},  {"Label7", 20}, {"Label8", 16},
      {"Label9", 13}, {"Label10", 13}, {"Label14", 13}};
  for (const auto& [name, pixels] : headingFonts) {
    // The whole Font is compared, so another family fails here just as another size does. The name
    // is streamed by hand because this loop sets no trace.
    EXPECT_EQ(get<forms::Control>(name).font(), (forms::Font{"Sans", pixels, false})) << name;
  }
  EXPECT_EQ(jsctl.caption(), "Joystick mixer control: no file");
  EXPECT_EQ(jsctl.bounds(), (forms::Bounds{237, 232, 1683, 820}));
}

// Sizes are compared one by one, while places are checked on samples of the axis rows and on the
// full run of button rows.
TEST_F(MainWindow, ControlsHaveTheirDesignSizesAndRowsTheirDesignPlaces) {
  struct Size {
    const char* name;
    int width, height;  // 0: the natural size
  };
  const Size sizes[] = {
      {"jsdisp", 696, 80},
      {"tmpcombo", 240, 0},
      {"showUIhelp", 200, 27},
      {"showlic", 197, 23},
      {"Memo2", 384, 112},
      {"Invertax", 184, 137},
      {"loadsticks", 164, 32},
      {"loadmapbut", 164, 32},
      {"savemapbut", 164, 27},
      {"loadmap", 164, 28},
      {"exitmap", 164, 28},
      {"stickmon", 164, 28},
      {"resettandrel", 164, 64},
      {"rungame", 452, 0},
      {"gamelist", 452, 86},
      {"shiftbtn", 64, 0},
      {"shftyn", 93, 0},
      {"translate_btns", 152, 25},
      {"normbtns", 66, 604},
      {"shftbtns", 66, 604},
      {"ax_dis3", 148, 0},
      {"ax_dis16", 144, 0},
      {"src9", 55, 0},
      {"src17", 56, 0},
      {"dz4", 45, 0},
      {"bu07", 244, 0},
      {"keybut7", 21, 0},
      {"kbdinp7", 175, 0},
      {"kbdcode7", 175, 0},
  };
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.name);
    EXPECT_EQ(get<forms::Control>(size.name).bounds().width, size.width);
    // The 0 of the table is compared as it stands: a control left at its natural height has to
    // report 0 in its bounds, not a height measured from its font.
    EXPECT_EQ(get<forms::Control>(size.name).bounds().height, size.height);
  }

  // A sample of the axis rows: label top and controls top, and the columns' left edges (the
  // right column's row labels may stand up to 3 pixels right of its boxes).
  struct AxisPlace {
    int axis;
    int labelTop, controlsTop;
    // A deadzoneLeft of -1 marks the hat axes, 16 and 17, whose deadzone field has no place in the
    // row.
    int stickLeft, sourceLeft, deadzoneLeft;
  };
  // The places are listed rather than computed because the gap between label and controls is not
  // constant: axis 0 has 173 - 152 = 21 pixels, axis 3 has 328 - 311 = 17 and axis 15 has 620 -
  // 604 = 16.
  const AxisPlace axes[] = {
      {0, 152, 173, 16, 177, 248},   {3, 311, 328, 16, 177, 248},  {8, 256, 277, 312, 472, 536},
      {11, 408, 425, 312, 472, 536}, {15, 604, 620, 16, 177, 248}, {16, 680, 696, 16, 160, -1},
      {17, 679, 696, 224, 368, -1},
  };
  for (const AxisPlace& a : axes) {
    SCOPED_TRACE(a.axis);
    const std::string n = std::to_string(a.axis);
    const forms::Bounds label = get<forms::Label>("axlabel" + n).bounds();
    EXPECT_EQ(label.top, a.labelTop);
    EXPECT_GE(label.left, a.stickLeft);
    EXPECT_LE(label.left, a.stickLeft + 3);
    EXPECT_EQ(get<forms::ComboBox>("ax_dis" + n).bounds().left, a.stickLeft);
    EXPECT_EQ(get<forms::ComboBox>("ax_dis" + n).bounds().top, a.controlsTop);
    EXPECT_EQ(get<forms::ComboBox>("src" + n).bounds().left, a.sourceLeft);
    EXPECT_EQ(get<forms::ComboBox>("src" + n).bounds().top, a.controlsTop);
    if (a.deadzoneLeft >= 0) {
      EXPECT_EQ(get<forms::Edit>("dz" + n).bounds().left, a.deadzoneLeft);
      EXPECT_EQ(get<forms::Edit>("dz" + n).bounds().top, a.controlsTop);
    } else {
      // The hat axes' deadzone fields stand hidden below the hat row.
      EXPECT_GT(get<forms::Edit>("dz" + n).bounds().top, a.controlsTop);
    }
  }

  // Button rows: the first at 191 to 196, the last at 734 to 742, every row below the one
  // before, each row's controls level with its label.
  int previous = 0;
  // Walks the rows from top to bottom and carries the top of the row before in previous. The first
  // and last rows are held to a range of a few pixels; the rows between them need only go
  // downwards.
  for (int i = 0; i < kRows; ++i) {
    SCOPED_TRACE(i);
    const int top = get<forms::Label>("B" + std::to_string(i)).bounds().top;
    if (i == 0) {
      EXPECT_GE(top, 191);
      EXPECT_LE(top, 196);
    }
    if (i == kRows - 1) {
      EXPECT_GE(top, 734);
      EXPECT_LE(top, 742);
    }
    // The comparison is strict, so two rows at the same height fail. previous starts at 0, which
    // the first row passes with its top of 191 or more.
    EXPECT_GT(top, previous);
    previous = top;
    const std::string n = std::to_string(i);
    // The stick boxes pad their number to two digits, as in bu07 and bu12, while keybut, kbdinp
    // and kbdcode do not. A name built without this choice would miss the first ten rows.
    EXPECT_EQ(get<forms::ComboBox>((i < 10 ? "bu0" : "bu") + n).bounds().top, top);
    EXPECT_EQ(get<forms::CheckBox>("keybut" + n).bounds().left, 1093);
    EXPECT_EQ(get<forms::CheckBox>("keybut" + n).bounds().top, top);
    EXPECT_GE(get<forms::Edit>("kbdinp" + n).bounds().left, 1199);
    EXPECT_LE(get<forms::Edit>("kbdinp" + n).bounds().left, 1201);
    EXPECT_EQ(get<forms::Edit>("kbdinp" + n).bounds().top, top);
    EXPECT_GE(get<forms::Edit>("kbdcode" + n).bounds().left, 1400);
    EXPECT_LE(get<forms::Edit>("kbdcode" + n).bounds().left, 1401);
    EXPECT_EQ(get<forms::Edit>("kbdcode" + n).bounds().top, top);
  }
}

TEST_F(MainWindow, AxisRowsFromTheirTables) {
  // The index is the row number and the array has kRows entries, so a change of kRows must be
  // matched here: a missing caption would leave a null pointer for the comparison.
  const char* labels[kRows] = {"X |0 axis Roll",
                               "Y | 1 axis Up <=> Dwn",
                               "Z | 2 Throttle  (fwd / bckwd)",
                               "Rx | 3",
                               "Ry | 4",
                               "Rz | 5 Rudder",
                               "axis | 6",
                               "axis | 7",
                               "axis | 8",
                               "axis | 9",
                               "axis | 10",
                               "axis | 11",
                               "axis | 12",
                               "axis | 13",
                               "axis | 14",
                               "axis | 15",
                               "X hat0 | 16 point of view",
                               "Y hat0 | 17 point of view"};
  // Builds the list each source box must offer: "0" to "23" and then "none", 25 items. The text of
  // an item equals its index up to 23, and "none" stands at 24.
  std::vector<std::string> sources;
  for (int i = 0; i <= 23; ++i) sources.push_back(std::to_string(i));
  sources.push_back("none");
  for (int n = 0; n < kRows; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(get<forms::Label>("axlabel" + std::to_string(n)).caption(), labels[n]);
    auto& src = get<forms::ComboBox>("src" + std::to_string(n));
    EXPECT_EQ(src.items(), sources);
    // Row n starts on source n, so the window begins with each axis mapped to its own number.
    EXPECT_EQ(src.itemIndex(), n);
    auto& stick = get<forms::ComboBox>("ax_dis" + std::to_string(n));
    EXPECT_EQ(stick.bounds().width, n >= 16 ? 144 : 148);
    // Before any stick is listed, the box of row 0 has one item and the others are empty.
    EXPECT_EQ(stick.itemCount(), n == 0 ? 1 : 0);
    auto& dz = get<forms::Edit>("dz" + std::to_string(n));
    EXPECT_TRUE(dz.digitsOnly());
    // The deadzone fields of rows 16 and 17 exist, and get finds them, but they are hidden and
    // disabled.
    EXPECT_EQ(dz.visible(), n < 16);
    EXPECT_EQ(dz.enabled(), n < 16);
  }
  EXPECT_EQ(get<forms::ComboBox>("src2").hint(),
            "Logitech sticks have src=6 for throttle. \nmap it here on Z axis, where most games "
            "expect it\nthis will result in src=6 target=2");
  // These three lines show two groups of hints without repeating their text: src0 agrees with
  // src5, src6 agrees with src17, and the groups differ. src2 has a text of its own, checked
  // above.
  EXPECT_EQ(get<forms::ComboBox>("src0").hint(), get<forms::ComboBox>("src5").hint());
  EXPECT_EQ(get<forms::ComboBox>("src6").hint(), get<forms::ComboBox>("src17").hint());
  EXPECT_NE(get<forms::ComboBox>("src0").hint(), get<forms::ComboBox>("src6").hint());

  const std::string right = get<forms::Label>("Label18").hint();
  const std::string left = get<forms::Label>("Label17").hint();
  // The opening sentence with its closing blank is 41 characters long, which is the length cut off
  // here.
  EXPECT_EQ(right.substr(0, 41), "This number determines the type of axis. ");
  EXPECT_NE(right.find("\n17:Hat0Y 17  =           ..__.."), std::string::npos);
  // The left one is the right one with two lines more after its third.
  size_t third = right.find("function\n") + 9;
  // third is the index just past "function\n", whose length is the 9 added above. The left hint
  // must be the right one cut at that index, with the example put in between, so an edit to the
  // shared text has to reach both hints.
  EXPECT_EQ(left, right.substr(0, third) +
                      "example: select the stick that has rudder on 6, and map it to Z (common "
                      "for Logitech flightsticks)\nset it to 6 on Z axis. \n" +
                      right.substr(third));
}

// Covers the starting state of the button rows, the activation groups, the shift button box, the
// help texts, the hidden text buffers and the file dialogs.
TEST_F(MainWindow, ButtonRowsGroupsAndBuffers) {
  for (int i = 0; i < kRows; ++i) {
    SCOPED_TRACE(i);
    // The first two rows, B1 and B2, start without keyboard output and with their key sequence
    // field disabled; from B3 on the box is ticked and the field enabled. The two states have to
    // agree in each row.
    EXPECT_EQ(get<forms::CheckBox>("keybut" + std::to_string(i)).checked(), i >= 2);
    EXPECT_EQ(get<forms::Edit>("kbdinp" + std::to_string(i)).enabled(), i >= 2);
    EXPECT_TRUE(get<forms::ComboBox>(std::string(i < 10 ? "bu0" : "bu") + std::to_string(i))
                    .autoComplete());
  }
  auto& invert = jsctl.Invertax;
  EXPECT_EQ(invert.columns(), 3);
  EXPECT_EQ(invert.items().front(), "X");
  EXPECT_EQ(invert.items()[6], "A6");
  EXPECT_EQ(invert.items().back(), "A17");
  EXPECT_EQ(jsctl.normbtns.items().size(), 18u);
  // Captions count from 1 while indexes count from 0, so index 17 is "B18".
  EXPECT_EQ(jsctl.normbtns.items()[17], "B18");
  EXPECT_FALSE(jsctl.shftbtns.enabled());
  // Both activation groups take the same place, and the shifted one starts disabled, as "Not
  // shifted" is the state the window opens in.
  EXPECT_EQ(jsctl.normbtns.bounds(), jsctl.shftbtns.bounds());
  EXPECT_EQ(jsctl.shiftbtn.itemCount(), 19);
  EXPECT_EQ(jsctl.shiftbtn.items()[18], "none");
  // -1 means that nothing is chosen yet. That differs from the item "none", which is index 18,
  // behind the 18 buttons.
  EXPECT_EQ(jsctl.shiftbtn.itemIndex(), -1);
  EXPECT_TRUE(jsctl.shftyn.font().bold);
  EXPECT_EQ(jsctl.shftyn.textColour(), forms::kBlue);
  EXPECT_EQ(get<forms::Button>("resettandrel").textColour(), forms::kRed);

  EXPECT_TRUE(jsctl.Memo2.readOnly());
  // ASSERT ends the test on a wrong count, so the indexes used below cannot run past the end of a
  // shorter text. The same holds for the count of jsdisp further down.
  ASSERT_EQ(jsctl.Memo2.lines().size(), 23u);
  EXPECT_EQ(jsctl.Memo2.lines()[11], "[leftalt]  [leftmeta] [rightctrl] [rightalt] ");
  EXPECT_EQ(jsctl.Memo2.lines()[13], " [f1] [f2] [f3] [f4] [f5] [f6] [f7] [f8]");
  ASSERT_EQ(jsctl.jsdisp.lines().size(), 20u);
  EXPECT_EQ(jsctl.jsdisp.lines()[2],
            "=> if you map keyboard keys to a button, the button press is NO LONGER available to "
            "the game ");
  EXPECT_EQ(jsctl.jsdisp.lines()[16], "I do not accept responsibility for anything going wrong. ");
  EXPECT_EQ(jsctl.jsdisp.lines()[5], "");

  // These controls hold text for the program and are not for display, so each must be marked as a
  // buffer and also be invisible.
  for (const char* buffer : {"joylsscript", "getmapscript", "runitscript", "tmpmemo", "joysticks",
                             "tmpnames", "Mapfile", "damap"}) {
    SCOPED_TRACE(buffer);
    EXPECT_TRUE(get<forms::Control>(buffer).isBuffer());
    EXPECT_FALSE(get<forms::Control>(buffer).visible());
  }
  // A script's interpreter line works only as its very first line, so a blank line or comment
  // slipped in ahead of it in one of these memos would break the script.
  EXPECT_EQ(jsctl.joylsscript.lines().front(), "#!/usr/bin/bash");
  EXPECT_EQ(jsctl.getmapscript.lines().front(), "#!/usr/bin/bash");
  EXPECT_EQ(jsctl.runitscript.lines().front(), "#!/bin/bash");
  EXPECT_FALSE(jsctl.damap.enabled());
  EXPECT_FALSE(jsctl.damap.wordWrap());

  EXPECT_EQ(jsctl.Openmap.defaultExt, ".map");
  EXPECT_EQ(jsctl.Openmap.filter, "joymap files|*.map");
  EXPECT_EQ(jsctl.savemap.defaultExt, ".map");
  EXPECT_EQ(jsctl.savemap.filter, ".map");
}

// Checks that a handler is set, without calling it, and that the events named with EXPECT_FALSE
// have none.
TEST_F(MainWindow, EveryEventIsWiredAndNothingElse) {
  EXPECT_TRUE(jsctl.onActivate);
  EXPECT_TRUE(jsctl.jsdisp.onDoubleClick);
  EXPECT_TRUE(jsctl.joysticks.onDoubleClick);
  EXPECT_TRUE(jsctl.tmpcombo.onChange);
  EXPECT_TRUE(jsctl.shftyn.onClick);
  // The shift toggle acts on a click, so its change event stays unset.
  EXPECT_FALSE(jsctl.shftyn.onChange);
  for (int n = 0; n < kRows; ++n) {
    EXPECT_TRUE(get<forms::CheckBox>("keybut" + std::to_string(n)).onChange);
    EXPECT_TRUE(get<forms::Edit>("kbdinp" + std::to_string(n)).onDoubleClick);
    // The source box's change keeps its cue up to date.
    EXPECT_TRUE(get<forms::ComboBox>("src" + std::to_string(n)).onChange);
    EXPECT_FALSE(get<forms::Edit>("dz" + std::to_string(n)).onChange);
  }
  for (const char* button :
       {"resettandrel", "translate_btns", "savemapbut", "loadmapbut", "loadsticks", "loadmap",
        "exitmap", "stickmon", "showUIhelp", "showlic"}) {
    EXPECT_TRUE(get<forms::Button>(button).onClick) << button;
  }
  EXPECT_TRUE(jsctl.damap.onDoubleClick);
  EXPECT_TRUE(jsctl.rungame.onDoubleClick);
  EXPECT_TRUE(jsctl.gamelist.onDoubleClick);
  EXPECT_FALSE(jsctl.Invertax.onChange);
  EXPECT_FALSE(jsctl.normbtns.onChange);

  // Keys that do what a double click does.
  EXPECT_TRUE(jsctl.handlesKey({"F5"}));
  // The second value of a key is its modifier: {"m", true} is the Ctrl+M that the hint of stickmon
  // promises.
  EXPECT_TRUE(jsctl.handlesKey({"m", true}));
  EXPECT_TRUE(jsctl.rungame.handlesKey({"Return"}));
  EXPECT_TRUE(jsctl.gamelist.handlesKey({"s", true}));
  // The letter without its modifier is left alone; only the combination saves the list.
  EXPECT_FALSE(jsctl.gamelist.handlesKey({"s"}));
  EXPECT_FALSE(jsctl.jsdisp.handlesKey({"Return"}));
  for (int n = 0; n < kRows; ++n) {
    EXPECT_TRUE(get<forms::Edit>("kbdinp" + std::to_string(n)).handlesKey({"Return"}));
    // Return belongs to the key sequence field. The code field beside it receives the result and
    // does not take the key.
    EXPECT_FALSE(get<forms::Edit>("kbdcode" + std::to_string(n)).handlesKey({"Return"}));
  }
}

TEST_F(MainWindow, ReturnInAKeySequenceFieldTranslatesItAsADoubleClickDoes) {
  // filltables runs first because the steps below reach the controls of row 3 through the _tab
  // tables.
  jsctl.filltables();
  jsctl.keybut_tab[3]->setChecked(true);
  jsctl.kbdinp_tab[3]->userSetText("Hi");
  // userKey is true when the field takes the key. The capital H is translated into leftshift, h,
  // its release and the release of leftshift; the lower-case i follows as a plain press and
  // release.
  EXPECT_TRUE(jsctl.kbdinp_tab[3]->userKey({"Return"}));
  EXPECT_EQ(jsctl.kbdcode_tab[3]->text(), "leftshift h REL h REL leftshift   i REL i");
  // Return with the modifier is another key and must not translate.
  EXPECT_FALSE(jsctl.kbdinp_tab[3]->userKey({"Return", true}));
}

// Names a screen reader says: no control is announced by its internal name. The row labels
// and activation items are captioned "B1" to "B18", which a label also bears as its name.
TEST_F(MainWindow, EveryShownControlHasAnAccessibleNameThatIsNoControlName) {
  // The internal names are collected in full before the second loop, since a control may be spoken
  // with the name of one that comes later.
  std::set<std::string> names;
  for (const auto& control : jsctl.controls()) names.insert(control->name());
  for (const auto& control : jsctl.controls()) {
    if (control->isBuffer()) continue;
    const std::string spoken = control->accessibleName();
    EXPECT_FALSE(spoken.empty()) << control->name();
    // A spoken name equal to the control's own caption passes even if some control is called that:
    // label B0 shows "B1", which is also the name of the next label.
    bool caption = spoken == control->shownCaption();
    EXPECT_TRUE(caption || !names.contains(spoken)) << control->name() << ": " << spoken;
  }
  EXPECT_EQ(jsctl.accessibleName(), "Joystick mixer control: no file");

  struct Case {
    const char* control;
    const char* name;
    // The labels by their internal names, in the order labelledBy gives them: the row label first,
    // then the column heading. Controls that carry their own caption have none.
    std::vector<const char*> labels;
  };
  // The expected names show how captions are tidied for speech: "X |0 axis Roll" loses its bar,
  // "Select default stick : " its colon and "Start loadmap -c " its closing blank. A field in a
  // row joins its row label with a word for its column, as in "B3 stick".
  const Case cases[] = {
      {"ax_dis7", "axis 7 stick", {"axlabel7", "Label7"}},
      {"src0", "X 0 axis Roll type", {"axlabel0", "Label17"}},
      {"src8", "axis 8 type", {"axlabel8", "Label18"}},
      {"dz10", "axis 10 deadzone", {"axlabel10", "Label20"}},
      {"bu02", "B3 stick", {"B2", "Label8"}},
      {"keybut2", "B3 keyboard", {"B2", "Label9"}},
      {"kbdinp2", "B3 key sequence", {"B2", "Label10"}},
      {"kbdcode17", "B18 joymap code", {"B17", "Label14"}},
      {"jsdisp", "Joystick devices found", {"Label6"}},
      {"tmpcombo", "Select default stick", {"Label16"}},
      {"shiftbtn", "Shift button #", {"shiftLabel19"}},
      {"savemapbut", "Save map", {}},
      {"loadmap", "Start loadmap -c", {}},
      {"Invertax", "Invert axes", {}},
  };
  for (const Case& c : cases) {
    const forms::Control& control = get<forms::Control>(c.control);
    EXPECT_EQ(control.accessibleName(), c.name) << c.control;
    std::vector<std::string> labels;
    for (const forms::Control* label : control.labelledBy()) labels.push_back(label->name());
    EXPECT_EQ(labels, std::vector<std::string>(c.labels.begin(), c.labels.end())) << c.control;
  }
}

TEST_F(MainWindow, EveryButtonHasAnAccessKeyOfItsOwnInItsUnchangedCaption) {
  std::set<char> keys;
  for (const auto& control : jsctl.controls()) {
    const auto* button = dynamic_cast<const forms::Button*>(control.get());
    if (!button) continue;
    // accessKey is an index into the caption and is negative when there is none. ASSERT stops
    // here, before such a value is used to read a character.
    ASSERT_GE(button->accessKey(), 0) << button->name();
    // Lower case makes S and s count as one key. The cast to unsigned char is needed because
    // tolower is undefined for negative char values.
    char key = static_cast<char>(
        std::tolower(static_cast<unsigned char>(button->caption()[button->accessKey()])));
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(key))) << button->name();
    // insert reports false in second if the key is already in the set, which is how two buttons
    // with one key are found.
    EXPECT_TRUE(keys.insert(key).second) << button->name() << " shares the key " << key;
  }
  // One key for each of the ten buttons, so a button added to the window has to be counted here
  // too.
  EXPECT_EQ(keys.size(), 10u);
  EXPECT_EQ(get<forms::Button>("savemapbut").caption(), "Save map");
  EXPECT_EQ(get<forms::Button>("savemapbut").accessKey(), 0);
}

// Every control that can take the focus is in the tab order once: the widgetset would put one
// left out at the end, out of reading order.
TEST_F(MainWindow, TheTabOrderListsEveryFieldOnceAndNoLabelOrBuffer) {
  std::vector<std::string> order;
  for (const forms::Form::TabStop& stop : jsctl.tabOrder()) {
    // Stops inside a group are written as name and item, such as "normbtns.3"; a negative item
    // stands for the control as a whole and adds nothing.
    order.push_back(stop.control->name() + (stop.item >= 0 ? "." + std::to_string(stop.item) : ""));
  }
  std::set<std::string> distinct(order.begin(), order.end());
  // A set drops repeated entries, so it is smaller than the list if a stop occurs twice.
  EXPECT_EQ(distinct.size(), order.size());
  std::set<std::string> expected;
  for (const auto& control : jsctl.controls()) {
    if (control->isBuffer() || dynamic_cast<const forms::Label*>(control.get())) continue;
    const auto* group = dynamic_cast<const forms::CheckGroup*>(control.get());
    // Invertax is one stop in the tab order, while the items of the other groups are stops of
    // their own, because each belongs to a button row.
    if (group && group->name() != "Invertax") {
      for (int i = 0; i < group->itemCount(); ++i) {
        expected.insert(group->name() + "." + std::to_string(i));
      }
    } else {
      expected.insert(control->name());
    }
  }
  EXPECT_EQ(distinct, expected);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 8),
            (std::vector<std::string>{"jsdisp", "tmpcombo", "showUIhelp", "showlic", "Memo2",
                                      "ax_dis0", "src0", "dz0"}));
  auto row = std::find(order.begin(), order.end(), "bu03");
  ASSERT_NE(row, order.end());
  // Row 3 is read across the window: stick, keyboard box, its item in both activation groups, key
  // sequence, code. The ASSERT above keeps row from being the end of the list when it is stepped
  // from here.
  EXPECT_EQ(std::vector<std::string>(row, row + 6),
            (std::vector<std::string>{"bu03", "keybut3", "normbtns.3", "shftbtns.3", "kbdinp3",
                                      "kbdcode3"}));
}

}  // namespace
}  // namespace tandrel
