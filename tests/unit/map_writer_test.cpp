// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map writer: the line builders on plain values, then savemapbutClick through the window's
// controls and banks.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/textfile.h"
#include "mapfile/map_lines.h"
#include "support/program_fixture.h"
#include "ui/tjsctl.h"

namespace tandrel {
namespace {

// The ids and the name as the line builders take them. The name brings its own quotes and closing
// colon, so expected lines read "Flight Stick":| with the bar added by the builder.
const std::string kStick = "vendor=0x1234 product=0x0001";
const std::string kName = "\"Flight Stick\":";

// Whole vectors are compared, so a dropped closing blank or a changed order fails as surely as a
// wrong word. The name passed in appears in the first line alone.
TEST(MapHeader, SixLinesWithTheirBlanksNamingDeviceZero) {
  const std::vector<std::string> expected = {
      "# NOTE: if axes/buttons are undefined, first device is used .. \"Flight Stick\":",
      "# NOTE: Do NOT REMOVE the \"|\" characters in this file.",
      "# NOTE: the original keyboard sequences are saved behind the \"|\" character so you can "
      "reload them.... and edit... do not change, unless you know what you are doing",
      "# NOTE:  ORDER of the lines for buttons in this file is important. do not change it. save a "
      "blank map to find out what the order is..      ",
      "# the min and max values are no longer necessary IF your joymap / loadmap version is 5.x or "
      "higher. upgrade joymap ",
      "# you MUST start loadmap with -c option: loadmap -c my.map ",
  };
  EXPECT_EQ(mapHeaderLines(kName), expected);
}

// The entry's fields are, in order, the row, the ids, the name, the source, the deadzone and the
// inversion. The row becomes axis= and the source src=, so {17, .., "23", "007", false} gives
// src=23 and axis=17. The line stops where the common tail begins.
struct AxisCase {
  const char* what;
  AxisEntry entry;
  const char* line;
};

// The blank after the axis number is written even when no deadzone follows, and flags= brings a
// blank of its own. Inversion alone therefore reads "axis=1  flags=invert" with two blanks, while
// with a deadzone it reads "axis=2 deadzone=20 flags=invert".
TEST(AxisLine, PiecesAndBlanks) {
  // The tail opens with a blank, so a plain line has two blanks before its "#": the one after the
  // axis number and this one.
  const std::string tail = " #   X axis \"Flight Stick\":|vendor=0x1234 product=0x0001";
  const AxisCase cases[] = {
      {"plain",
       {0, kStick, kName, "0", "0", false},
       "axis vendor=0x1234 product=0x0001 src=0 target=joyaxis axis=0 "},
      {"zeros are no deadzone",
       {3, kStick, kName, "3", "000", false},
       "axis vendor=0x1234 product=0x0001 src=3 target=joyaxis axis=3 "},
      {"inverted alone",
       {1, kStick, kName, "1", "0", true},
       "axis vendor=0x1234 product=0x0001 src=1 target=joyaxis axis=1  flags=invert"},
      {"deadzone as typed",
       {17, kStick, kName, "23", "007", false},
       "axis vendor=0x1234 product=0x0001 src=23 target=joyaxis axis=17 deadzone=007"},
      {"both",
       {2, kStick, kName, "6", "20", true},
       "axis vendor=0x1234 product=0x0001 src=6 target=joyaxis axis=2 deadzone=20 flags=invert"},
  };
  for (const AxisCase& c : cases) EXPECT_EQ(axisLine(c.entry), c.line + tail) << c.what;
}

// The whole text has to be a number that fits: "12 " fails for its closing blank and 99999999999
// for its size. Both fail with the same exception type, whereas std::stoi would accept the first
// and throw out_of_range for the second. Leading zeros pass, as "000" and "007" show above.
TEST(AxisLine, DeadzoneThatIsNoWholeNumberFails) {
  for (const char* deadzone : {"", "abc", "12 ", "99999999999"}) {
    EXPECT_THROW(axisLine({0, kStick, kName, "0", deadzone, false}), std::invalid_argument)
        << '"' << deadzone << '"';
  }
}

// The entry's fields are, in order, the row, the ids, the name, the keyboard mode, the code, the
// key sequence and whether the row is the shift button. The layer stands apart from the entry
// because the same row may be written once for each layer.
struct ButtonCase {
  const char* what;
  Layer layer;
  ButtonEntry entry;
  const char* line;
};

// The first word is "shift" only for the shift button's unshifted line; its shifted line is a
// "button" line with the quoted flag. Joystick mode drops the code ("ignored" appears nowhere) but
// still keeps the sequence behind the bar. It also puts two quotes before the name, which with the
// name's own makes three.
TEST(ButtonLine, PiecesAndBlanks) {
  const ButtonCase cases[] = {
      {"joystick mode",
       Layer::Unshifted,
       {0, kStick, kName, false, "ignored", "", false},
       "button vendor=0x1234 product=0x0001 src=0  target=joybtn button=0 # \"\"\"Flight "
       "Stick\":|"},
      {"keyboard mode",
       Layer::Unshifted,
       {1, kStick, kName, true, "f1 REL f1", "[f1]", false},
       "button vendor=0x1234 product=0x0001 src=1  target=kbd button=\"f1 REL f1\" #\"Flight "
       "Stick\":|[f1]"},
      {"shift button",
       Layer::Unshifted,
       {2, kStick, kName, false, "", "", true},
       "shift vendor=0x1234 product=0x0001 src=2  target=joybtn button=2 # \"\"\"Flight "
       "Stick\":|"},
      {"shift button typing keys",
       Layer::Unshifted,
       {17, kStick, kName, true, "a REL a", "a", true},
       "shift vendor=0x1234 product=0x0001 src=17  target=kbd button=\"a REL a\" #\"Flight "
       "Stick\":|a"},
      {"empty code",
       Layer::Unshifted,
       {4, kStick, kName, true, "", "x", false},
       "button vendor=0x1234 product=0x0001 src=4  target=kbd button=\"\" #\"Flight Stick\":|x"},
      {"sequence unchanged",
       Layer::Unshifted,
       {5, kStick, kName, false, "", "a|b # \"c\" ", false},
       "button vendor=0x1234 product=0x0001 src=5  target=joybtn button=5 # \"\"\"Flight "
       "Stick\":|a|b # \"c\" "},
      {"shifted, quoted flag",
       Layer::Shifted,
       {1, kStick, kName, true, "leftctrl c REL c  REL leftctrl", "[leftctrl]c", false},
       "button vendor=0x1234 product=0x0001 src=1 flags=\"shift\"  target=kbd button=\"leftctrl c "
       "REL c  REL leftctrl\" #\"Flight Stick\":|[leftctrl]c"},
      {"shifted line of the shift button",
       Layer::Shifted,
       {2, kStick, kName, false, "", "", true},
       "button vendor=0x1234 product=0x0001 src=2 flags=\"shift\"  target=joybtn button=2 # "
       "\"\"\"Flight Stick\":|"},
  };
  for (const ButtonCase& c : cases) EXPECT_EQ(buttonLine(c.layer, c.entry), c.line) << c.what;
}

// Through the window. A stub lister stands in for the joysticks; discovery itself is the real
// one, so the device lists and the stick boxes are what it leaves.

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A lister that runs and prints nothing, which is how discovery sees a machine without joysticks.
constexpr const char* kNoSticks = "#!/bin/sh\n";

// Header lines 2 to 6, with their closing blanks.
const Lines kHeaderTail = {
    "# NOTE: Do NOT REMOVE the \"|\" characters in this file.",
    "# NOTE: the original keyboard sequences are saved behind the \"|\" character so you can "
    "reload them.... and edit... do not change, unless you know what you are doing",
    "# NOTE:  ORDER of the lines for buttons in this file is important. do not change it. save a "
    "blank map to find out what the order is..      ",
    "# the min and max values are no longer necessary IF your joymap / loadmap version is 5.x or "
    "higher. upgrade joymap ",
    "# you MUST start loadmap with -c option: loadmap -c my.map ",
};

std::string mapText(const std::string& firstDevice, const Lines& data) {
  Lines lines = {"# NOTE: if axes/buttons are undefined, first device is used .. " + firstDevice};
  lines.insert(lines.end(), kHeaderTail.begin(), kHeaderTail.end());
  lines.insert(lines.end(), data.begin(), data.end());
  return forms::joinLines(lines);
}

// The program is started without discovery, so a test decides by calling discover, or by leaving
// it out, which device list the save works from.
class MapWriter : public testing::ProgramFixture {
 protected:
  void SetUp() override { start(); }

  // Discovery as the window runs it, with these joysticks attached.
  void discover(const char* lister) {
    // The stub has to be in place before the double click, because the click is what runs the
    // lister.
    writeStub("joyls.sh", lister);
    jsctl().jsdisp.userDoubleClick();
  }

  // Clicks "Save map" with the dialog answering the path (nothing: cancel).
  void save(std::optional<std::string> path) {
    // The dialog is answered during the click, so its answer must be queued first.
    platform.fileAnswers.push_back(std::move(path));
    jsctl().control<forms::Button>("savemapbut").userClick();
  }

  // The folder the save dialog is expected to open in. Tests that count its entries rely on it
  // holding nothing but what they wrote themselves.
  std::string datadir() const { return home() + "/joymapx"; }

  // The keyboard mode of a row on show, the sequence typed and translated by a double click.
  void typeKeys(int row, const std::string& keys) {
    // The keys go to whichever layer is on show, so a test toggles shftyn first to reach the
    // shifted one.
    Tjsctl& w = jsctl();
    // A toggle flips the box, so a second call for the same row would switch keyboard mode off
    // again without this check.
    if (!w.keybut_tab[row]->checked()) w.keybut_tab[row]->userToggle();
    w.kbdinp_tab[row]->userSetText(keys);
    w.kbdinp_tab[row]->userDoubleClick();
  }
};

// Four axes with a stick give eight lines because of the shift button. Then come four unshifted
// button lines in row order and one shifted line, for button 1. Axis and button rows without a
// stick leave no trace in the file.
TEST_F(MapWriter, ExampleMapByteForByte) {
  discover(testing::kTwoSticksLister);
  Tjsctl& w = jsctl();
  for (int axis : {0, 1, 2}) w.axdis_tab[axis]->userSelect(0);
  // The source differs from the row here, so a writer that confused the two would show: the line
  // must read src=6 and axis=2.
  w.src_tab[2]->userSelect(6);
  w.Invertax.userSetChecked(1, true);
  w.Invertax.userSetChecked(2, true);
  w.dz_tab[2]->userSetText("20");
  // The second stick, so that the ids and the name are seen to follow each row's own choice and
  // not the first device.
  w.axdis_tab[5]->userSelect(1);
  w.src_tab[5]->userSelect(2);
  w.dz_tab[5]->userSetText("15");
  for (int button : {0, 1, 2, 3}) {
    w.bu_tab[button]->userSelect(0);
    w.normbtns.userSetChecked(button, true);
  }
  // These keys belong to the unshifted layer and must be typed before the toggle below. "Hi"
  // covers a capital, which is translated with leftshift held around h.
  typeKeys(1, "[f1]");
  typeKeys(3, "Hi");
  w.shiftbtn.userSelect(2);
  w.shftyn.userToggle();
  // Button 1 needs no second stick choice: the stick boxes serve both layers, only the ticks and
  // the keys are separate.
  w.shftbtns.userSetChecked(1, true);
  typeKeys(1, "[leftctrl]c");
  // Going back to the unshifted layer puts the shifted keys into their bank, so the save has to
  // fetch them from there.
  w.shftyn.userToggle();

  // The path is given without its extension; the save adds ".map", and the caption shows the
  // completed path.
  save(datadir() + "/example");

  const std::string path = datadir() + "/example.map";
  // With a shift button every axis line has its shifted copy right after it.
  const std::string stick0 = " #   X axis \"Flight Stick\":|vendor=0x1234 product=0x0001";
  const std::string stick1 = " #   X axis \"Rudder Pedals\":|vendor=0x1234 product=0x0002";
  EXPECT_EQ(testing::readFile(path),
            mapText("\"Flight Stick\":",
                    {
                        "axis vendor=0x1234 product=0x0001 src=0 target=joyaxis axis=0 " + stick0,
                        "axis vendor=0x1234 product=0x0001 src=0 target=joyaxis axis=0  "
                        "flags=\"shift\"" +
                            stick0,
                        "axis vendor=0x1234 product=0x0001 src=1 target=joyaxis axis=1  "
                        "flags=invert" +
                            stick0,
                        "axis vendor=0x1234 product=0x0001 src=1 target=joyaxis axis=1  "
                        "flags=\"invert,shift\"" +
                            stick0,
                        "axis vendor=0x1234 product=0x0001 src=6 target=joyaxis axis=2 "
                        "deadzone=20 flags=invert" +
                            stick0,
                        "axis vendor=0x1234 product=0x0001 src=6 target=joyaxis axis=2 "
                        "deadzone=20 flags=\"invert,shift\"" +
                            stick0,
                        "axis vendor=0x1234 product=0x0002 src=2 target=joyaxis axis=5 "
                        "deadzone=15" +
                            stick1,
                        "axis vendor=0x1234 product=0x0002 src=2 target=joyaxis axis=5 "
                        "deadzone=15 flags=\"shift\"" +
                            stick1,
                        "button vendor=0x1234 product=0x0001 src=0  target=joybtn button=0 # "
                        "\"\"\"Flight Stick\":|",
                        "button vendor=0x1234 product=0x0001 src=1  target=kbd button=\"f1 REL "
                        "f1\" #\"Flight Stick\":|[f1]",
                        "shift vendor=0x1234 product=0x0001 src=2  target=joybtn button=2 # "
                        "\"\"\"Flight Stick\":|",
                        "button vendor=0x1234 product=0x0001 src=3  target=kbd "
                        "button=\"leftshift h REL h REL leftshift   i REL i\" #\"Flight "
                        "Stick\":|Hi",
                        "button vendor=0x1234 product=0x0001 src=1 flags=\"shift\"  target=kbd "
                        "button=\"leftctrl c REL c  REL leftctrl\" #\"Flight Stick\":|[leftctrl]c",
                    }));
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_TRUE(platform.confirmations.empty()) << "a map joymap runs is saved without a word";
  EXPECT_EQ(w.caption(), "Joystick mixer control: " + path + " (map)");
  ASSERT_EQ(platform.dialogsShown.size(), 1u);
  EXPECT_EQ(platform.dialogsShown[0].kind, forms::FileDialog::Kind::Save);
  EXPECT_EQ(platform.dialogsShown[0].initialDir, datadir());
  // The unshifted layer is on show again, as it was.
  EXPECT_FALSE(w.shftyn.checked());
  // Row 1 holds different keys in each layer, [f1] and [leftctrl]c, so this fails if the save left
  // the shifted layer's text in the controls.
  EXPECT_EQ(w.kbdinp_tab[1]->text(), "[f1]");
  EXPECT_EQ(w.kbdcode_tab[3]->text(), "leftshift h REL h REL leftshift   i REL i");
}

// The data lines of the usual two joysticks' rows.
std::string axisOf(const std::string& rest) {
  // The rest starts with the source number and runs up to the tail, its closing blank included:
  // axisOf("0 target=joyaxis axis=0 ").
  return "axis vendor=0x1234 product=0x0001 src=" + rest + " #   X axis \"Flight Stick\":|" +
         "vendor=0x1234 product=0x0001";
}
// The default flag is a single blank. With the one before "target" it makes the two blanks of an
// unshifted line, "src=2  target=joybtn".
std::string joyButton(const char* kind, int n, const char* shiftFlag = " ") {
  const std::string b = std::to_string(n);
  return std::string(kind) + " vendor=0x1234 product=0x0001 src=" + b + shiftFlag +
         " target=joybtn button=" + b + " # \"\"\"Flight Stick\":|";
}
// Unlike in joystick mode, the name follows the "#" directly, with neither a blank nor extra
// quotes.
std::string kbdButton(const char* kind, int n, const std::string& code, const std::string& keys,
                      const char* shiftFlag = " ") {
  return std::string(kind) + " vendor=0x1234 product=0x0001 src=" + std::to_string(n) + shiftFlag +
         " target=kbd button=\"" + code + "\" #\"Flight Stick\":|" + keys;
}
// Takes the place of the default blank, so it has to begin and end with one: "src=1 flags="shift"
// target=".
constexpr const char* kShifted = " flags=\"shift\" ";

// The edit starts from a reset editor and uses the controls as a user does; an empty list means a
// map of header lines only.
struct WriterCase {
  const char* what;
  std::function<void(Tjsctl&)> edit;
  Lines data;  // the lines after the header
};

// The cases share one window and one file, so each must begin with the editor put back. A button
// gets a line only with both a stick and a tick in that layer, and the shifted layer is written
// only once something is selected as shift button.
TEST_F(MapWriter, EditorStatesAndTheirLines) {
  discover(testing::kTwoSticksLister);
  auto stick = [](forms::ComboBox* box) { box->userSelect(0); };
  // An active button on stick 0 in one layer.
  auto active = [&](Tjsctl& w, forms::CheckGroup& layer, int n) {
    // Passing the check group picks the layer without switching the one on show. The stick box is
    // common to both layers, so calling this twice for one row merely selects the same stick
    // again.
    stick(w.bu_tab[n]);
    layer.userSetChecked(n, true);
  };
  const WriterCase cases[] = {
      {"no stick anywhere, buttons ticked and typed",
       [](Tjsctl& w) {
         // Row 0 is ticked, has keys and is the shift button, yet without a stick there are no ids
         // to write and the map stays a bare header.
         w.normbtns.userSetChecked(0, true);
         w.keybut_tab[0]->userToggle();
         w.kbdinp_tab[0]->userSetText("a");
         w.shiftbtn.userSelect(0);
       },
       {}},
      {"deadzone zero, several zeros, leading zeros",
       [&](Tjsctl& w) {
         // Row 0 keeps its plain "0". "000" counts as zero and is left out, while "007" is a
         // deadzone and keeps its zeros.
         for (int n : {0, 1, 2}) stick(w.axdis_tab[n]);
         w.dz_tab[1]->userSetText("000");
         w.dz_tab[2]->userSetText("007");
       },
       {axisOf("0 target=joyaxis axis=0 "), axisOf("1 target=joyaxis axis=1 "),
        axisOf("2 target=joyaxis axis=2 deadzone=007")}},
      {"inversion without deadzone; the hat axis",
       [&](Tjsctl& w) {
         stick(w.axdis_tab[17]);
         w.Invertax.userSetChecked(17, true);
         w.Invertax.userSetChecked(16, true);  // no stick: no line
       },
       {axisOf("17 target=joyaxis axis=17  flags=invert")}},
      {"source none leaves the axis out, its deadzone unread",
       [&](Tjsctl& w) {
         stick(w.axdis_tab[4]);
         // Item 24 is "none", after the sources 0 to 23.
         w.src_tab[4]->userSelect(24);
         // An empty deadzone fails the conversion when it is read, so a save without an error
         // proves that this row was skipped first.
         w.dz_tab[4]->userSetText("");
         w.dz_tab[5]->userSetText("");  // no stick: not read either
       },
       {}},
      {"ticked without stick, stick without tick",
       [&](Tjsctl& w) {
         // Each half of the condition alone: row 0 is ticked in both layers without a stick, rows
         // 1 and 2 have a stick without a tick.
         w.normbtns.userSetChecked(0, true);
         stick(w.bu_tab[1]);
         w.shiftbtn.userSelect(5);
         w.shftbtns.userSetChecked(0, true);
         stick(w.bu_tab[2]);
       },
       {}},
      {"shift button not ticked: no shift line, shifted lines still",
       [&](Tjsctl& w) {
         // Choosing the shift button is enough to have the shifted layer written; the button's own
         // "shift" line still needs its tick.
         stick(w.bu_tab[2]);
         w.shiftbtn.userSelect(2);
         active(w, w.shftbtns, 1);
       },
       {joyButton("button", 1, kShifted)}},
      {"shift button without stick: no shift line",
       [&](Tjsctl& w) {
         w.normbtns.userSetChecked(2, true);
         w.shiftbtn.userSelect(2);
         active(w, w.shftbtns, 1);
       },
       {joyButton("button", 1, kShifted)}},
      {"none as shift button: the shifted layer is written",
       [&](Tjsctl& w) {
         // Item 18 is "none", but it is a selection all the same. It differs from an untouched
         // box, which the next case covers: there the same tick on row 1 writes nothing.
         active(w, w.normbtns, 2);
         w.shiftbtn.userSelect(18);
         active(w, w.shftbtns, 1);
       },
       {joyButton("button", 2), joyButton("button", 1, kShifted)}},
      {"no shift button: no shifted lines",
       [&](Tjsctl& w) {
         active(w, w.normbtns, 2);
         active(w, w.shftbtns, 1);
         active(w, w.shftbtns, 2);
       },
       {joyButton("button", 2)}},
      {"shift button's row in both layers",
       [&](Tjsctl& w) {
         // One row, two lines: "shift" in the unshifted layer, then a flagged "button" line in the
         // shifted one.
         active(w, w.normbtns, 2);
         active(w, w.shftbtns, 2);
         w.shiftbtn.userSelect(2);
       },
       {joyButton("shift", 2), joyButton("button", 2, kShifted)}},
      {"shift button in keyboard mode; a code typed by hand",
       [&](Tjsctl& w) {
         active(w, w.normbtns, 3);
         w.shiftbtn.userSelect(3);
         // There is no double click here, so the code comes from the code box alone and must reach
         // the map as typed.
         w.keybut_tab[3]->userToggle();
         w.kbdinp_tab[3]->userSetText("[leftalt]");
         w.kbdcode_tab[3]->userSetText("leftalt REL leftalt");
       },
       {kbdButton("shift", 3, "leftalt REL leftalt", "[leftalt]")}},
      {"an empty code is translated from the sequence (| # \" kept behind the bar)",
       [&](Tjsctl& w) {
         // The row is never double clicked, so its code is still empty when the save begins, and
         // the save translates it. The code ends with b; what follows the blank after b yields no
         // keys, but the full sequence stays behind the bar.
         active(w, w.normbtns, 4);
         w.keybut_tab[4]->userToggle();
         w.kbdinp_tab[4]->userSetText("a|b #c \"d\"");
       },
       {kbdButton("button", 4, "a REL a  | REL |  b REL b", "a|b #c \"d\"")}},
      {"an empty sequence is written with an empty code",
       [&](Tjsctl& w) {
         // Translating an empty sequence gives an empty code, so the row keeps its keyboard target
         // with button="" and does not fall back to joystick mode.
         active(w, w.normbtns, 4);
         w.keybut_tab[4]->userToggle();
         w.kbdinp_tab[4]->userSetText("");
       },
       {kbdButton("button", 4, "", "")}},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.what);
    jsctl().reseteditor(0);
    // Some cases empty these boxes or type "007". Setting them here keeps such text from changing
    // or failing a later case, whatever the reset does with them.
    for (forms::Edit* dz : jsctl().dz_tab) dz->setText("0");
    c.edit(jsctl());
    // Some of these maps have findings; saving them anyway shows the lines as they are.
    platform.confirmAnswers = {true};
    save(datadir() + "/case.map");
    // Cases without findings ask nothing and leave the yes in the queue, so it is dropped before
    // the next case.
    platform.confirmAnswers.clear();
    // The text after << is evaluated only when the check fails, so back() is never called on an
    // empty list.
    EXPECT_TRUE(platform.errors.empty()) << platform.errors.back();
    platform.errors.clear();
    EXPECT_EQ(testing::readFile(datadir() + "/case.map"), mapText("\"Flight Stick\":", c.data));
  }
}

// Row 0 has "u" in the unshifted layer and "s" in the shifted one. The toggle banks "u", while "s"
// is only in the controls when the save starts, so each layer has to be read from a different
// place and the display left alone.
TEST_F(MapWriter, ShiftedLayerOnShowIsWrittenWithItsEditsAndStaysOnShow) {
  discover(testing::kTwoSticksLister);
  Tjsctl& w = jsctl();
  w.bu_tab[0]->userSelect(0);
  w.normbtns.userSetChecked(0, true);
  w.shiftbtn.userSelect(0);
  typeKeys(0, "u");
  w.shftyn.userToggle();
  w.shftbtns.userSetChecked(0, true);
  typeKeys(0, "s");  // not banked yet

  // joymap ignores the target of a shift line: the save asks first.
  platform.confirmAnswers = {true};
  save(datadir() + "/shown.map");
  ASSERT_EQ(platform.confirmations.size(), 1u);
  EXPECT_NE(platform.confirmations[0].text.find(
                "B1: joymap ignores the target of a shift line: its keys u REL u are never typed"),
            std::string::npos)
      << platform.confirmations[0].text;

  EXPECT_EQ(testing::readFile(datadir() + "/shown.map"),
            mapText("\"Flight Stick\":", {kbdButton("shift", 0, "u REL u", "u"),
                                          kbdButton("button", 0, "s REL s", "s", kShifted)}));
  EXPECT_TRUE(w.shftyn.checked());
  EXPECT_EQ(w.kbdinp_tab[0]->text(), "s");
  EXPECT_EQ(w.kbdcode_tab[0]->text(), "s REL s");
  EXPECT_TRUE(w.kbdinp_tab[0]->enabled());
  // The save must not write the keys on show over the other layer's bank.
  EXPECT_EQ(w.bank_kbdinp()[0][0], "u");
}

// The ids and the name come from different places here: the ids are the whole placeholder entry,
// "empty:" included, and the name is the design text of the stick box, "Choose stick". That name
// has no quotes, so the button line shows just the two the writer adds in joystick mode.
TEST_F(MapWriter, PlaceholderAsDeviceZero) {
  discover(kNoSticks);
  Tjsctl& w = jsctl();
  ASSERT_EQ(w.tmpcombo.items(), Lines{"empty:vendor=0x0000 product=0x000"});
  // Before any joystick was found the boxes still hold their design items.
  w.axdis_tab[0]->userSelect(0);
  w.bu_tab[0]->userSelect(0);
  w.normbtns.userSetChecked(0, true);

  platform.confirmAnswers = {true};
  save(datadir() + "/placeholder.map");

  // Such a map names no joystick joymap could find; it is written once the user says so.
  ASSERT_EQ(platform.confirmations.size(), 1u);
  // Axis labels count from 0 and button labels from 1, so row 0 is "axis 0" in one finding and
  // "B1" in the other.
  EXPECT_NE(platform.confirmations[0].text.find("line 7, axis 0: it names no joystick"),
            std::string::npos)
      << platform.confirmations[0].text;
  EXPECT_NE(platform.confirmations[0].text.find("line 8, B1: it names no joystick"),
            std::string::npos);
  EXPECT_EQ(testing::readFile(datadir() + "/placeholder.map"),
            mapText("Choose stick",
                    {"axis empty:vendor=0x0000 product=0x000 src=0 target=joyaxis axis=0  #   X "
                     "axis Choose stick|empty:vendor=0x0000 product=0x000",
                     "button empty:vendor=0x0000 product=0x000 src=0  target=joybtn button=0 # "
                     "\"\"Choose stick|"}));
}

// A map with findings: one message lists them, most serious first (the notes last: B5 is no
// button the joystick list gives the stick); Cancel writes nothing and leaves the caption, Save
// anyway writes the map as it stands.
TEST_F(MapWriter, FindingsAskBeforeSaving) {
  // Rows 1 and 4 appear in the message as B2 and B5, but as src=1 and src=4 in the map. The
  // stick's buttons are 0 to 3, so row 4 draws two findings: it types nothing, and the stick lacks
  // that button.
  discover(testing::kTwoSticksLister);
  Tjsctl& w = jsctl();
  for (int n : {1, 4}) {
    w.bu_tab[n]->userSelect(0);
    w.normbtns.userSetChecked(n, true);
  }
  typeKeys(1, "1");
  w.keybut_tab[4]->userToggle();
  w.kbdinp_tab[4]->userSetText("");
  // The old file and the caption are set to known values so that a cancelled save can be seen to
  // have changed neither.
  const std::string path = datadir() + "/old.map";
  const std::string old = "# the old map\n";
  testing::writeFile(path, old);
  w.setCaption("before");

  // No confirmation is queued, and the platform takes that as Cancel.
  save(path);

  ASSERT_EQ(platform.confirmations.size(), 1u);
  const auto& asked = platform.confirmations[0];
  EXPECT_EQ(asked.proceed, "Save anyway");
  EXPECT_EQ(asked.cancel, "Cancel");
  EXPECT_EQ(asked.text,
            "joymap would not run this map as the editor shows it.\n\n"
            "joymap refuses the whole map for:\n"
            "  line 7, B2: joymap has no key 1; type [num1] for it\n\n"
            "joymap runs the map, but:\n"
            "  line 8, B5: types nothing; type a key sequence and translate it, or untick its "
            "keyboard box\n\n"
            "worth knowing:\n"
            "  line 8, B5: the stick has no button src=4; it has 0,1,2,3; nothing to do if the "
            "map is meant for another stick of the same ids\n");
  EXPECT_EQ(testing::readFile(path), old);
  EXPECT_EQ(w.caption(), "before");

  platform.confirmAnswers = {true};
  save(path);
  // The list of questions grows over the whole test, so two means that the second save asked once
  // more.
  EXPECT_EQ(platform.confirmations.size(), 2u);
  EXPECT_EQ(testing::readFile(path),
            mapText("\"Flight Stick\":",
                    {kbdButton("button", 1, "1 REL 1", "1"), kbdButton("button", 4, "", "")}));
  EXPECT_EQ(w.caption(), "Joystick mixer control: " + path + " (map)");
}

// Discovery has not run, so there is no device to name and the note replaces the header and the
// data lines alike, even though row 0 has a stick selected. No confirmation is queued either, so a
// question would have kept the file from being written.
TEST_F(MapWriter, NoDeviceListedWritesTheSingleNote) {
  Tjsctl& w = jsctl();
  w.axdis_tab[0]->userSelect(0);
  save(datadir() + "/none.map");
  EXPECT_EQ(testing::readFile(datadir() + "/none.map"), "# NOTE: NO devices found... \n");
}

// Before a first choice the path in the caption is empty, which leaves two blanks before "(map)".
// A later cancel shows the path of the save before it.
TEST_F(MapWriter, CaptionAfterCancelNamesTheLastChosenFile) {
  discover(testing::kTwoSticksLister);
  Tjsctl& w = jsctl();
  save(std::nullopt);
  EXPECT_EQ(w.caption(), "Joystick mixer control:  (map)");
  EXPECT_TRUE(fs::is_empty(datadir()));

  save(datadir() + "/first.map");
  const std::string first = testing::readFile(datadir() + "/first.map");
  // The editor is changed before the second cancel, so a save that wrote in spite of it would
  // alter first.map.
  w.axdis_tab[0]->userSelect(0);
  save(std::nullopt);
  EXPECT_EQ(w.caption(), "Joystick mixer control: " + datadir() + "/first.map (map)");
  EXPECT_EQ(testing::readFile(datadir() + "/first.map"), first);
}

struct FailureCase {
  const char* what;
  std::function<void(Tjsctl&)> edit;
  const char* error;
};

// The values are converted before anything is changed, so one bad row must leave the file, the
// caption, the layer on show and the banks as they were.
TEST_F(MapWriter, FailedConversionWritesNothingAndLeavesCaptionAndEditor) {
  discover(testing::kTwoSticksLister);
  // 4294967296 is 2 to the 32nd, one more than the largest unsigned 32-bit number. The source
  // message quotes the row's label, "Rx | 3".
  const FailureCase cases[] = {
      {"deadzone not a whole number", [](Tjsctl& w) { w.dz_tab[3]->setText("1x"); },
       "\"1x\" is an invalid integer"},
      {"deadzone empty", [](Tjsctl& w) { w.dz_tab[3]->userSetText(""); },
       "\"\" is an invalid integer"},
      {"deadzone beyond 32 bits", [](Tjsctl& w) { w.dz_tab[3]->userSetText("4294967296"); },
       "\"4294967296\" is an invalid integer"},
      {"source box without selection", [](Tjsctl& w) { w.src_tab[3]->setItemIndex(-1); },
       "\"Rx | 3\" has no source axis selected. No source axis: type or pick 0 to 23, or none."},
  };
  const std::string path = datadir() + "/old.map";
  testing::writeFile(path, "old map\n");
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    Tjsctl& w = jsctl();
    w.reseteditor(0);
    w.setCaption("before");
    // Row 3 needs a stick, or its deadzone and source would never be looked at and the save would
    // succeed.
    w.axdis_tab[3]->userSelect(1);
    // The shifted layer on show with an edit not yet banked.
    w.shftyn.userToggle();
    typeKeys(2, "x");
    c.edit(w);

    save(path);

    // An assertion, because the next line reads the first error and must not run on an empty list.
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(platform.errors[0], c.error);
    platform.errors.clear();
    EXPECT_EQ(testing::readFile(path), "old map\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(datadir()), fs::directory_iterator{}), 1)
        << "a stray file";
    EXPECT_EQ(w.caption(), "before");
    EXPECT_TRUE(w.shftyn.checked());
    EXPECT_EQ(w.kbdinp_tab[2]->text(), "x");
    // "x" is in the controls but not in the bank, so the save must not have banked the layer on
    // show before it failed.
    EXPECT_EQ(w.bank_kbdinp()[1][2], "") << "the bank was touched";
  }
}

// A disk that fills up while the map is written leaves the old map as it was, and no temporary
// file beside it.
TEST_F(MapWriter, FullDiskLeavesTheOldMapWhole) {
  const std::string disk = home() + "/disk";
  fs::create_directory(disk);
  // Mounting needs privileges that a test run may lack, so the test is skipped then. The small
  // size lets a few blocks fill the disk.
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
  }
  // Created only once the mount has succeeded, so the disk is detached even when an assertion
  // below returns early. MNT_DETACH works while files on it are still in use.
  struct Unmount {
    std::string dir;
    ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
  } unmount{disk};

  const std::string old = "# the old map\naxis vendor=0x1234 product=0x0001 src=0\n";
  // The old map has to be written while there is still room for it.
  testing::writeFile(disk + "/game.map", old);
  {
    // Fill what is left of the disk.
    std::FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'f');
    // fwrite may only fill the stream's buffer and report success; the flush sends each block to
    // the disk, so a full disk ends the loop.
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  discover(testing::kTwoSticksLister);
  // A stick on each axis row makes the map longer than the bare header, and the filler file stays
  // in place so that there is no room for it.
  for (forms::ComboBox* box : jsctl().axdis_tab) box->userSelect(0);
  jsctl().setCaption("before");

  save(disk + "/game.map");

  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_EQ(testing::readFile(disk + "/game.map"), old);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(disk)) names.push_back(entry.path().filename());
  // A directory is listed in no particular order, so the names are sorted before comparing. A
  // leftover temporary file would appear as a third name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Lines{"filler", "game.map"}));
  EXPECT_EQ(jsctl().caption(), "before");
}

}  // namespace
}  // namespace tandrel
