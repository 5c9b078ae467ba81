// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map readers: the answer-line pieces on plain values, then loadstickmap and loadmapbutClick
// through the window, with the real extractor installed by start-up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "editor/translatekeys.h"
#include "forms/textfile.h"
#include "mapfile/answer_lines.h"
#include "support/program_fixture.h"
#include "ui/tjsctl.h"

namespace tandrel {
namespace {

// One answer line with the two pieces expected of it. The test streams the whole line on a
// mismatch, so a failure names its row of the table.
struct PieceCase {
  std::string line, before, after;
};

TEST(AnswerPieces, SplitAtTheFirstBar) {
  // Both long values exceed the 255-byte limit on a piece. The straddling one has 254 + 2 + 1 =
  // 257 bytes, and a plain cut at 255 would keep only the first byte of the two-byte character.
  // The expected piece therefore ends at 254 bytes, before that character.
  const std::string long300(300, 'k');
  // 254 bytes, then a two-byte character across the 255-byte limit.
  const std::string straddling = std::string(254, 'a') + "\xc3\xa9" + "z";
  // Only the first bar splits, so "1|a|b" keeps "a|b" as its second piece. Without a bar the
  // pieces are not symmetric: the first is empty and the second is the whole line. The error texts
  // expected of the readers further down depend on this.
  const PieceCase cases[] = {
      {"3|Hi", "3", "Hi"},
      {"vendor=0x1234 product=0x0001|17", "vendor=0x1234 product=0x0001", "17"},
      {"|lead", "", "lead"},
      {"trail|", "trail", ""},
      {"1|a|b", "1", "a|b"},
      {"no bar", "", "no bar"},
      {"", "", ""},
      {"2|" + long300, "2", long300.substr(0, 255)},
      {long300, "", long300.substr(0, 255)},
      {"0|" + straddling, "0", std::string(254, 'a')},
  };
  for (const PieceCase& c : cases) {
    EXPECT_EQ(beforeBar(c.line), c.before) << c.line;
    EXPECT_EQ(afterBar(c.line), c.after) << c.line;
  }
}

TEST(WholeNumber, DecimalInt32) {
  // The smallest value is written as a subtraction because 2147483648 does not fit an int, so
  // negating that literal would give a wider type.
  const std::pair<const char*, int> good[] = {{"0", 0},
                                              {"17", 17},
                                              {"007", 7},
                                              {"-1", -1},
                                              {"2147483647", 2147483647},
                                              {"-2147483648", -2147483647 - 1}};
  for (const auto& [text, value] : good) EXPECT_EQ(wholeNumber(text), value) << text;
}

TEST(WholeNumber, FailureNamesTheText) {
  // Nothing is trimmed and no prefix is skipped: a blank on either side, a plus sign or a hex
  // prefix fails the conversion, and so does 2147483648, one past the largest int. The last text
  // is what is left before the first bar of the extractor's usage message.
  for (const char* text : {"", "abc", " 1", "1 ", "+1", "1.5", "0x10", "--1", "2147483648",
                           "usage /x/joyaxes.sh some.map [ axes"}) {
    try {
      wholeNumber(text);
      ADD_FAILURE() << "converted: " << text;
    } catch (const std::invalid_argument& e) {
      // The right side is a std::string, so the characters are compared and not two pointers.
      EXPECT_EQ(e.what(), "\"" + std::string(text) + "\" is an invalid integer");
    }
  }
}

// Through the window: discovery runs for real with a stub lister, the extractor is the one that
// start-up installs into $HOME/bin. A stub joyaxes.sh in $HOME/stubs, which comes first on PATH,
// stands in only where a test needs an answer the real one never gives.

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
// One value for each row of the editor. The rows are numbered 0 to 17, so 18 is the first number
// past the end, which the edge cases below use.
template <typename T>
using PerRow = std::array<T, kRows>;

// The two ids the stub lister gives, in its order. They become positions 0 and 1 of tmpcombo,
// which is why expected stick values below are 0 for kStick, 1 for kPedals and -1 for neither.
const std::string kStick = "vendor=0x1234 product=0x0001";
const std::string kPedals = "vendor=0x1234 product=0x0002";

// The target axis chooses the row and the source is the value shown in it: axisLine(kStick, 3, 4)
// is about row 4 with source 3. Settings such as "deadzone=5 flags=invert" go into extra, ahead of
// the comment part of the line.
std::string axisLine(const std::string& stick, int source, int axis,
                     const std::string& extra = "") {
  return "axis " + stick + " src=" + std::to_string(source) +
         " target=joyaxis axis=" + std::to_string(axis) + " " + extra + " #   X axis \"S\":|" +
         stick;
}
// The button= value is a fixed filler. The tests expect the text after the bar, so they show that
// the key sequence comes from the comment at the end of the line. The flags stand directly between
// the source number and "target", so they have to bring their own blanks; the default is a single
// blank.
std::string keyLine(int button, const std::string& keys, const char* flags = " ",
                    const std::string& stick = kStick) {
  return "button " + stick + " src=" + std::to_string(button) + flags +
         " target=kbd button=\"x REL x\" #\"S\":|" + keys;
}
// A button that stays a joystick button: source and target carry the same number, and nothing
// follows the bar.
std::string joyLine(int button, const char* flags = " ", const std::string& stick = kStick) {
  const std::string b = std::to_string(button);
  return "button " + stick + " src=" + b + flags + " target=joybtn button=" + b + " # \"\"\"S\":|";
}
constexpr const char* kShifted = " flags=\"shift\" ";

// What the axis rows show.
struct Axes {
  PerRow<int> sticks{}, sources{};
  PerRow<std::string> deadzones;
  PerRow<bool> inverted{};
  bool operator==(const Axes&) const = default;
};

// Copies the values out of the controls, so a snapshot taken before a load can still be compared
// after it.
Axes axesOf(const Tjsctl& w) {
  Axes a;
  for (int n = 0; n < kRows; ++n) {
    a.sticks[n] = w.axdis_tab[n]->itemIndex();
    a.sources[n] = w.src_tab[n]->itemIndex();
    a.deadzones[n] = w.dz_tab[n]->text();
    a.inverted[n] = w.Invertax.checked(n);
  }
  return a;
}

// Strings are quoted so that empty ones and trailing blanks can be seen in a failure message;
// numbers and flags are printed bare, a flag as 0 or 1.
template <typename T>
std::string listed(const PerRow<T>& values) {
  std::string out;
  for (const T& v : values) {
    // This has to be decided at compile time, since std::to_string does not accept a std::string
    // and the other branch would not compile for one.
    if constexpr (std::is_same_v<T, std::string>) {
      out += " \"" + v + "\"";
    } else {
      out += " " + std::to_string(v);
    }
  }
  return out;
}

// GoogleTest finds this overload through the namespace of Axes, so it has to stay in the same
// namespace as the type. Without it a mismatch would be printed as raw bytes.
void PrintTo(const Axes& a, std::ostream* os) {
  *os << "\n  sticks" << listed(a.sticks) << "\n  sources" << listed(a.sources) << "\n  deadzones"
      << listed(a.deadzones) << "\n  inverted" << listed(a.inverted);
}

// What the axis rows show after a reset, with the deadzones the stick reader writes.
Axes emptyAxes() {
  Axes a;
  for (int n = 0; n < kRows; ++n) {
    a.sticks[n] = -1;
    // Row n falls back to source n and not to a common value. A row that no axis line mentions is
    // therefore expected to show its own number.
    a.sources[n] = n;
    a.deadzones[n] = "0";
  }
  return a;
}

// The button editor: rows on show, both banks, the groups, sticks and shift button.
struct Buttons {
  // The sticks start at 0, which means the first stick and not "none". An expectation built from a
  // bare Buttons must first fill them with -1, as emptyButtons does.
  PerRow<int> sticks{};
  PerRow<bool> normal{}, shifted{}, keyboard{}, enabled{};
  PerRow<std::string> keys, codes;
  // Index 0 is the unshifted layer and index 1 the shifted one. The rows show one layer at a time,
  // so the banks are compared as well to see the layer that is not on show.
  std::array<PerRow<std::string>, 2> bankKeys;
  std::array<PerRow<bool>, 2> bankKeyboard{};
  int shiftButton = -1;
  bool shiftedOnShow = false;
  bool operator==(const Buttons&) const = default;
};

// The enabled state of a key field is read separately from its keyboard box, so a load that sets
// the one and forgets the other is noticed.
Buttons buttonsOf(const Tjsctl& w) {
  Buttons b;
  for (int n = 0; n < kRows; ++n) {
    b.sticks[n] = w.bu_tab[n]->itemIndex();
    b.normal[n] = w.normbtns.checked(n);
    b.shifted[n] = w.shftbtns.checked(n);
    b.keyboard[n] = w.keybut_tab[n]->checked();
    b.enabled[n] = w.kbdinp_tab[n]->enabled();
    b.keys[n] = w.kbdinp_tab[n]->text();
    b.codes[n] = w.kbdcode_tab[n]->text();
  }
  b.bankKeys = w.bank_kbdinp();
  b.bankKeyboard = w.bank_keybut();
  b.shiftButton = w.shiftbtn.itemIndex();
  b.shiftedOnShow = w.shftyn.checked();
  return b;
}

void PrintTo(const Buttons& b, std::ostream* os) {
  *os << "\n  sticks" << listed(b.sticks) << "\n  normal" << listed(b.normal) << "\n  shifted"
      << listed(b.shifted) << "\n  keyboard" << listed(b.keyboard) << "\n  enabled"
      << listed(b.enabled) << "\n  keys" << listed(b.keys) << "\n  codes" << listed(b.codes)
      << "\n  bank 0 keys" << listed(b.bankKeys[0]) << "\n  bank 1 keys" << listed(b.bankKeys[1])
      << "\n  bank 0 keyboard" << listed(b.bankKeyboard[0]) << "\n  bank 1 keyboard"
      << listed(b.bankKeyboard[1]) << "\n  shift button " << b.shiftButton << ", shifted on show "
      << b.shiftedOnShow;
}

class MapReader : public testing::ProgramFixture {
 protected:
  void SetUp() override {
    start();
    writeStub("joyls.sh", testing::kTwoSticksLister);
    jsctl().jsdisp.userDoubleClick();
    ASSERT_EQ(jsctl().tmpcombo.items(), (Lines{kStick, kPedals}));
  }

  std::string datadir() const { return home() + "/joymapx"; }
  // The default name is reused, so a second call in one test replaces the first map. The path is
  // returned because captions and error texts contain it.
  std::string writeMap(const Lines& lines, const std::string& name = "test.map") {
    const std::string path = datadir() + "/" + name;
    testing::writeFile(path, forms::joinLines(lines));
    return path;
  }
  // copy_file throws when the target already exists, so this can be called only once in a test.
  std::string exampleMap() {
    const std::string path = datadir() + "/example.map";
    fs::copy_file(TANDREL_SOURCE_DIR "/tests/fixtures/maps/example-quoted.map", path);
    return path;
  }

  // The answer is queued before the click because the click opens the file dialog that takes it.
  // An empty optional stands for a cancelled dialog.
  void loadSticks(std::optional<std::string> path) {
    platform.fileAnswers.push_back(std::move(path));
    jsctl().control<forms::Button>("loadsticks").userClick();
  }
  void loadButtons(std::optional<std::string> path) {
    platform.fileAnswers.push_back(std::move(path));
    jsctl().control<forms::Button>("loadmapbut").userClick();
  }

  // Every axis and button control away from what a reader or a reset leaves, so that each one
  // a load sets is seen to be set. The shifted layer is on show.
  void scribble() {
    Tjsctl& w = jsctl();
    for (int n = 0; n < kRows; ++n) {
      w.axdis_tab[n]->userSelect(1);
      // The reset gives row n source n, which is at most 17, so 23 differs from the reset value in
      // every row.
      w.src_tab[n]->userSelect(23);
      w.dz_tab[n]->userSetText("9");
      w.Invertax.userSetChecked(n, true);
      w.bu_tab[n]->userSelect(1);
      w.normbtns.userSetChecked(n, true);
      w.keybut_tab[n]->userToggle();
      // The row number is part of the text, so keys that end up in the wrong row can be told
      // apart.
      w.kbdinp_tab[n]->userSetText("old " + std::to_string(n));
      w.kbdcode_tab[n]->userSetText("old code");
    }
    w.shiftbtn.userSelect(17);
    // After the toggle the rows stand for the other layer. Writing the key fields a second time
    // puts old text into both layers, so a load that clears only one of them is caught.
    w.shftyn.userToggle();
    for (int n = 0; n < kRows; ++n) {
      w.shftbtns.userSetChecked(n, true);
      w.kbdinp_tab[n]->userSetText("old shifted");
    }
    // A load that is cancelled or fails must leave this caption alone, so finding "before"
    // afterwards shows that the reader did not get to its end.
    w.setCaption("before");
  }

  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list. Clearing the list lets one test check several loads in turn.
  void expectNoErrors() {
    EXPECT_TRUE(platform.errors.empty()) << platform.errors.front();
    platform.errors.clear();
  }
  // A conversion error: its text, then the map it is about.
  static std::string inMap(const std::string& text, const std::string& path) {
    return text + "\nin " + path;
  }
  // The ASSERT leaves only this helper, not the calling test. It keeps errors[0] from being read
  // when there is no error.
  void expectError(const std::string& text) {
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(platform.errors[0], text);
    platform.errors.clear();
  }
};

TEST_F(MapReader, FindstickLooksForTheTextInsideTheIds) {
  Tjsctl& w = jsctl();
  // The first and third entries are equal, so a full id has to give the first position, 0.
  // "product=0x000" also occurs in the second entry but is found at 0, as part of
  // "product=0x0001". Upper case does not match, and an empty text gives -1 although every string
  // contains it.
  w.tmpcombo.assignItems({"vendor=0x1234 product=0x0001", "empty:vendor=0x0000 product=0x000",
                          "vendor=0x1234 product=0x0001", "_not_found"});
  const std::pair<std::string, int> cases[] = {{"vendor=0x1234 product=0x0001", 0},
                                               {"product=0x000", 0},
                                               {"vendor=0x0000 product=0x000", 1},
                                               {"VENDOR=0x1234", -1},
                                               {"vendor=0x9999 product=0x0001", -1},
                                               {"", -1},
                                               {"_not_found", 3}};
  for (const auto& [id, position] : cases) EXPECT_EQ(w.findstick(id), position) << id;
}

// The stick reader.

TEST_F(MapReader, SticksOfTheExampleMap) {
  scribble();
  // Taken after the scribble and compared after the load: reading sticks must leave the button
  // editor as it is, old text included.
  const Buttons buttons = buttonsOf(jsctl());
  const std::string path = exampleMap();

  loadSticks(path);

  expectNoErrors();
  Axes expected = emptyAxes();
  // The map gives axes 0, 1 and 2 to the first stick and axis 5 to the second. Axes 0 and 1 use
  // the sources of the same number, so only rows 2 and 5 need a source that differs from the
  // reset.
  for (int axis : {0, 1, 2}) expected.sticks[axis] = 0;
  expected.sticks[5] = 1;
  expected.sources[2] = 6;
  expected.sources[5] = 2;
  expected.deadzones[2] = "20";
  expected.deadzones[5] = "15";
  expected.inverted[1] = expected.inverted[2] = true;
  EXPECT_EQ(axesOf(jsctl()), expected);
  EXPECT_EQ(buttonsOf(jsctl()), buttons);
  EXPECT_EQ(jsctl().caption(), "Joystick mixer control: " + path + " (sticks)");
  ASSERT_EQ(platform.dialogsShown.size(), 1u);
  EXPECT_EQ(platform.dialogsShown[0].kind, forms::FileDialog::Kind::Open);
  EXPECT_EQ(platform.dialogsShown[0].initialDir, datadir());
}

// A case lists only what differs from the reset state, so each row it does not mention is checked
// to be reset. The expectation is a plain function pointer, so the lambdas in the table cannot
// capture anything.
struct StickCase {
  const char* what;
  Lines map;
  void (*expect)(Axes&);  // changes to emptyAxes()
};

TEST_F(MapReader, StickEdgeCases) {
  // Eighteen lines fill rows 0 to 17 with the first stick, source 0 and deadzone 1. The 19th aims
  // at row 17 again with the pedals, source 5 and deadzone 2, so reading it would change three
  // values of that row.
  Lines nineteen;
  for (int n = 0; n < kRows; ++n) nineteen.push_back(axisLine(kStick, 0, n, "deadzone=1"));
  nineteen.push_back(axisLine(kPedals, 5, 17, "deadzone=2"));
  const StickCase cases[] = {
      {"deadzones as numbers; the hidden hat deadzones",
       {axisLine(kStick, 0, 0, "deadzone=007"), axisLine(kStick, 1, 16, "deadzone=5"),
        axisLine(kStick, 2, 17, "deadzone=-3")},
       [](Axes& a) {
         // The deadzone goes through a number and back to text, so "007" is shown as "7". A
         // negative value is accepted as it is.
         a.sticks[0] = a.sticks[16] = a.sticks[17] = 0;
         a.sources[16] = 1;
         a.sources[17] = 2;
         a.deadzones[0] = "7";
         a.deadzones[16] = "5";
         a.deadzones[17] = "-3";
       }},
      {"two lines for one axis: the later of the sorted answer wins",
       {axisLine(kPedals, 1, 4), axisLine(kStick, 3, 4)},
       [](Axes& a) {
         // The pedals line comes first in the file but sorts last, since "product=0x0002" follows
         // "product=0x0001". So stick 1 and source 1 remain; in file order, stick 0 and source 3
         // would have won.
         a.sticks[4] = 1;
         a.sources[4] = 1;
       }},
      {"the 19th answer line has no effect", nineteen,
       [](Axes& a) {
         a.sticks.fill(0);
         a.sources.fill(0);
         a.deadzones.fill("1");
       }},
      {"axes outside the rows are skipped",
       {axisLine(kPedals, 7, 18, "deadzone=4 flags=invert"),
        axisLine(kPedals, 7, -1, "deadzone=4 flags=invert"), axisLine(kStick, 8, 3),
        axisLine(kPedals, 7, 99, "deadzone=4 flags=invert")},
       [](Axes& a) {
         // The one valid line stands between the bad ones, which shows that a skipped axis does
         // not end the reading. Axis 18 is the first past the last row, and -1 lies below the
         // first.
         a.sticks[3] = 0;
         a.sources[3] = 8;
       }},
      {"a map with src=none selects none",
       {"axis " + kStick + " src=none target=joyaxis axis=6  #   X axis \"S\":|" + kStick},
       [](Axes& a) {
         // "none" is position 24 of the source list, after the numbered sources 0 to 23. The reset
         // would have left 6 in this row, so the 24 can only come from the map.
         a.sticks[6] = 0;
         a.sources[6] = 24;
       }},
      {"sticks not attached: sources, deadzones and inversion still read",
       {axisLine("vendor=0xdead product=0xbeef", 4, 2, "deadzone=6 flags=invert")},
       [](Axes& a) {
         // An id that is not in tmpcombo leaves the stick at the -1 of the reset, but the rest of
         // the line still counts.
         a.sources[2] = 4;
         a.deadzones[2] = "6";
         a.inverted[2] = true;
       }},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from scribbled controls again, so values left by the case before cannot
    // pass for values this load has set.
    scribble();
    const Buttons buttons = buttonsOf(jsctl());
    const std::string path = writeMap(c.map);
    loadSticks(path);
    expectNoErrors();
    Axes expected = emptyAxes();
    c.expect(expected);
    EXPECT_EQ(axesOf(jsctl()), expected);
    EXPECT_EQ(buttonsOf(jsctl()), buttons);
    EXPECT_EQ(jsctl().caption(), "Joystick mixer control: " + path + " (sticks)");
  }
}

TEST_F(MapReader, StickReaderChangesNothingWithoutAxisLines) {
  scribble();
  const Axes axes = axesOf(jsctl());
  const Buttons buttons = buttonsOf(jsctl());
  // A cancelled dialog, a map without axis lines and a missing file all have to stop before the
  // reset, since the scribbled values are expected back. The button reader differs here: a map
  // without button lines does empty its editor.
  for (std::optional<std::string> path :
       {std::optional<std::string>{}, std::optional{writeMap({"# only", joyLine(0)})},
        std::optional{datadir() + "/missing.map"}}) {
    loadSticks(path);
    expectNoErrors();
    EXPECT_EQ(axesOf(jsctl()), axes);
    EXPECT_EQ(buttonsOf(jsctl()), buttons);
    EXPECT_EQ(jsctl().caption(), "before");
  }
}

TEST_F(MapReader, StickReaderStopsAtAPieceThatIsNoNumber) {
  scribble();
  const std::string path = writeMap({axisLine(kStick, 6, 2, "deadzone=20"),
                                     axisLine(kPedals, 2, 5, "deadzone=abc flags=invert"),
                                     axisLine(kPedals, 3, 7, "deadzone=8")});
  loadSticks(path);
  expectError(inMap("\"abc\" is an invalid integer", path));
  // The sticks are in, the deadzones up to the bad one; inversion and sources stay as the reset
  // left them.
  Axes expected = emptyAxes();
  // The values show the order of the steps. All three sticks are in, and deadzone 20 of axis 2 was
  // read before "abc" stopped the load. Axis 7 therefore shows "0" and not "8", source 2 is still
  // 2 and not 6, and axis 5 is not inverted.
  expected.sticks[2] = 0;
  expected.sticks[5] = expected.sticks[7] = 1;
  expected.deadzones[2] = "20";
  EXPECT_EQ(axesOf(jsctl()), expected);
  EXPECT_EQ(jsctl().caption(), "before");
}

// Stub extractors: the real one's usage text (run without a mode), and an answer line without
// any "|".
constexpr const char* kUsageExtractor = "#!/bin/bash\nexec \"$HOME/bin/joyaxes.sh\"\n";
// With no bar the whole "x" counts as the piece after it. The stick reader converts that piece
// first, so its error names "x". For the same reason the usage text fails there with "axis|btns ]
// ", the part behind its first bar.
constexpr const char* kBarlessExtractor = "#!/bin/bash\necho x\n";

TEST_F(MapReader, StickReaderFailures) {
  const std::string path = exampleMap();
  const std::string usage = "usage " + home() + "/bin/joyaxes.sh some.map [ axes|axis|btns ] ";
  // The reset ran, the deadzones were not reached.
  Axes reset = emptyAxes();
  reset.deadzones.fill("9");

  scribble();
  writeStub("joyaxes.sh", kUsageExtractor);
  loadSticks(path);
  expectError(inMap("\"axis|btns ] \" is an invalid integer", path));
  EXPECT_EQ(axesOf(jsctl()), reset);
  EXPECT_EQ(jsctl().caption(), "before");

  // The load before has already reset the axes, so they are scribbled again; otherwise this load
  // could pass without running its own reset.
  scribble();
  writeStub("joyaxes.sh", kBarlessExtractor);
  loadSticks(path);
  expectError(inMap("\"x\" is an invalid integer", path));
  EXPECT_EQ(axesOf(jsctl()), reset);

  scribble();
  const Axes before = axesOf(jsctl());
  // Both copies have to go: the stub is found first on PATH, and the installed script would be
  // found after it. The missing script is noticed before the reset, so the scribbled axes stay.
  fs::remove(stubs() + "/joyaxes.sh");
  fs::remove(home() + "/bin/joyaxes.sh");
  loadSticks(path);
  expectError(scriptGoneError("joyaxes.sh"));
  EXPECT_EQ(axesOf(jsctl()), before);
  EXPECT_EQ(jsctl().caption(), "before");
}

// The button reader.

TEST_F(MapReader, ButtonsOfTheExampleMap) {
  scribble();
  const Axes axes = axesOf(jsctl());
  const std::string path = exampleMap();

  loadButtons(path);

  expectNoErrors();
  Buttons b;
  b.sticks.fill(-1);
  for (int n : {0, 1, 2, 3}) b.sticks[n] = 0;
  for (int n : {0, 1, 2, 3}) b.normal[n] = true;
  b.shifted[1] = true;
  b.keyboard[1] = b.keyboard[3] = true;
  b.enabled = b.keyboard;
  b.keys[1] = "[f1]";
  b.keys[3] = "Hi";
  b.bankKeys[0] = b.keys;
  b.bankKeyboard[0] = b.keyboard;
  b.bankKeys[1][1] = "[leftctrl]c";
  b.bankKeyboard[1][1] = true;
  b.shiftButton = 2;
  // The code fields show the translations, the shifted layer's in its bank.
  b.codes[1] = "f1 REL f1";
  b.codes[3] = "leftshift h REL h REL leftshift   i REL i";
  EXPECT_EQ(buttonsOf(jsctl()), b);
  PerRow<std::string> shiftedCodes;
  shiftedCodes[1] = "leftctrl c REL c  REL leftctrl";
  EXPECT_EQ(jsctl().bank_kbdcode()[0], b.codes);
  EXPECT_EQ(jsctl().bank_kbdcode()[1], shiftedCodes);
  EXPECT_EQ(jsctl().shftyn.caption(), "Not shifted");
  EXPECT_EQ(jsctl().shftyn.textColour(), forms::kBlue);
  EXPECT_EQ(jsctl().shftbtns.textColour(), forms::kBlue);
  EXPECT_TRUE(jsctl().normbtns.visible());
  EXPECT_FALSE(jsctl().shftbtns.visible());
  EXPECT_EQ(axesOf(jsctl()), axes);
  EXPECT_EQ(jsctl().caption(), "Joystick mixer control: " + path);
}

// A loaded sequence that joymap would refuse once translated shows so in its code field at once.
TEST_F(MapReader, LoadedCodesShowTheirCues) {
  loadButtons(writeMap({keyLine(0, "1"), keyLine(1, "ok"), keyLine(2, "!", kShifted)}));
  expectNoErrors();
  Tjsctl& w = jsctl();
  EXPECT_EQ(w.kbdcode_tab[0]->text(), "1 REL 1");
  EXPECT_EQ(w.kbdcode_tab[0]->textColour(), forms::kRed);
  EXPECT_NE(w.kbdcode_tab[0]->hint().find("[num1]"), std::string::npos) << w.kbdcode_tab[0]->hint();
  EXPECT_EQ(w.kbdcode_tab[1]->textColour(), forms::kDefaultColour);
  // The shifted layer's cue comes up when it is shown.
  w.shftyn.userToggle();
  EXPECT_EQ(w.kbdcode_tab[2]->text(), "! REL !");
  EXPECT_EQ(w.kbdcode_tab[2]->textColour(), forms::kRed);
}

// A button editor after the buttons-only reset, with the unshifted layer on show.
Buttons emptyButtons() {
  Buttons b;
  b.sticks.fill(-1);
  return b;
}

struct ButtonCase {
  const char* what;
  Lines map;
  void (*expect)(Buttons&);  // changes to emptyButtons(); the rows show bank 0
};

TEST_F(MapReader, ButtonEdgeCases) {
  const std::string longKeys(300, 'k');
  const ButtonCase cases[] = {
      {"key sequences as the extractor reads them",
       {keyLine(0, "ends in blanks   "), keyLine(1, "a\\b \\\\c"), keyLine(2, "one|two"),
        keyLine(3, longKeys)},
       [](Buttons& b) {
         for (int n : {0, 1, 2, 3}) b.sticks[n] = 0, b.normal[n] = b.keyboard[n] = true;
         b.keys = {"ends in blanks", "ab \\c", "one", std::string(255, 'k')};
       }},
      {"the first of two shift lines counts",
       {"shift " + kStick + " src=4  target=joybtn button=4 # \"\"\"S\":|",
        "shift " + kStick + " src=5  target=joybtn button=5 # \"\"\"S\":|"},
       [](Buttons& b) {
         b.sticks[4] = b.sticks[5] = 0;
         b.normal[4] = b.normal[5] = true;
         b.shiftButton = 4;
       }},
      {"keys unshifted, joystick shifted; keys and joystick in one layer",
       {keyLine(6, "k"), joyLine(6, kShifted), keyLine(7, "both"), joyLine(7)},
       [](Buttons& b) {
         b.sticks[6] = b.sticks[7] = 0;
         b.normal[6] = b.normal[7] = b.shifted[6] = true;
         b.keyboard[6] = b.keyboard[7] = true;
         b.keys[6] = "k";
       }},
      {"buttons outside the rows are skipped",
       {keyLine(18, "far"), keyLine(-1, "neg"), joyLine(18), joyLine(30, kShifted),
        "shift " + kStick + " src=18  target=joybtn button=18 # \"\"\"S\":|", keyLine(8, "in"),
        joyLine(9, " ", kPedals), keyLine(10, "gone", " ", "vendor=0xdead product=0xbeef")},
       [](Buttons& b) {
         b.sticks[8] = 0;
         b.sticks[9] = 1;
         b.normal[8] = b.normal[9] = b.normal[10] = true;
         b.keyboard[8] = b.keyboard[10] = true;
         b.keys[8] = "in";
         b.keys[10] = "gone";
       }},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.what);
    scribble();
    const Axes axes = axesOf(jsctl());
    const std::string path = writeMap(c.map);
    loadButtons(path);
    expectNoErrors();
    Buttons expected = emptyButtons();
    c.expect(expected);
    expected.enabled = expected.keyboard;
    for (int n = 0; n < kRows; ++n) {
      if (expected.keyboard[n]) expected.codes[n] = translatekeys(expected.keys[n]);
    }
    // What the rows show is bank 0; bank 1 holds the shifted layer.
    expected.bankKeys[0] = expected.keys;
    expected.bankKeyboard[0] = expected.keyboard;
    EXPECT_EQ(buttonsOf(jsctl()), expected);
    EXPECT_EQ(axesOf(jsctl()), axes);
    EXPECT_EQ(jsctl().caption(), "Joystick mixer control: " + path);
  }
}

TEST_F(MapReader, ButtonMapsThatStopEarly) {
  scribble();
  const Axes axes = axesOf(jsctl());
  const Buttons scribbled = buttonsOf(jsctl());

  // Cancelled, or a file that is not there: nothing changes.
  for (std::optional<std::string> path :
       {std::optional<std::string>{}, std::optional{datadir() + "/missing.map"}}) {
    // Neither path reaches the reset, so the scribbled editor is expected back whole, with both
    // banks.
    loadButtons(path);
    expectNoErrors();
    EXPECT_EQ(buttonsOf(jsctl()), scribbled);
    EXPECT_EQ(jsctl().caption(), "before");
  }

  // Axes only: the button editor is reset and stays empty; the caption stays.
  loadButtons(writeMap({axisLine(kStick, 0, 0)}));
  expectNoErrors();
  EXPECT_EQ(buttonsOf(jsctl()), emptyButtons());
  EXPECT_EQ(jsctl().caption(), "before");

  // Only shifted lines: no stick is read, and the rows keep what the shifted steps left.
  scribble();
  loadButtons(writeMap({keyLine(1, "[f2]", kShifted), joyLine(4, kShifted)}));
  expectNoErrors();
  // Bank 0 stays empty, while the rows still show the shifted "[f2]" under the caption "Not
  // shifted". The caption of the window is not updated either, as the load ends without a stick
  // line.
  Buttons b = emptyButtons();
  b.shifted[1] = b.shifted[4] = true;
  b.keyboard[1] = b.enabled[1] = true;
  b.keys[1] = "[f2]";
  b.bankKeys[1][1] = "[f2]";
  b.bankKeyboard[1][1] = true;
  EXPECT_EQ(buttonsOf(jsctl()), b);
  EXPECT_EQ(jsctl().shftyn.caption(), "Not shifted");
  EXPECT_EQ(jsctl().caption(), "before");
  EXPECT_EQ(axesOf(jsctl()), axes);

  // A shifted button with keys and a joystick line too: the joystick line, read after the bank
  // was saved, takes the keys out of the row and out of the bank's text again.
  scribble();
  loadButtons(writeMap({keyLine(1, "[f2]", kShifted), joyLine(1, kShifted)}));
  expectNoErrors();
  Buttons both = emptyButtons();
  // The row loses its keyboard box, its enabled state and its text. In bank 1 only the text is
  // gone, and the keyboard flag saved earlier remains.
  both.shifted[1] = true;
  both.bankKeyboard[1][1] = true;
  EXPECT_EQ(buttonsOf(jsctl()), both);
}

TEST_F(MapReader, ButtonReaderFailures) {
  const std::string path = exampleMap();

  // Usage text for the first mode: the reset has run, nothing after it.
  scribble();
  const Axes axes = axesOf(jsctl());
  writeStub("joyaxes.sh", kUsageExtractor);
  loadButtons(path);
  // The button reader converts the piece before the bar first, so the usage text is reported up to
  // "[ axes". The stick reader reports the other part of the same text.
  expectError(
      inMap("\"usage " + home() + "/bin/joyaxes.sh some.map [ axes\" is an invalid integer", path));
  EXPECT_EQ(buttonsOf(jsctl()), emptyButtons());
  EXPECT_EQ(axesOf(jsctl()), axes);
  EXPECT_EQ(jsctl().caption(), "before");

  // A line without "|" in the shifted keys: the unshifted layer and the shift button are in, the
  // rows were emptied for the shifted layer, no stick is read.
  scribble();
  writeStub(
      "joyaxes.sh",
      "#!/bin/bash\n"
      "if [[ $1 == *btnshifted ]]; then echo 5; else exec \"$HOME/bin/joyaxes.sh\" \"$1\"; fi\n");
  loadButtons(path);
  expectError(inMap("\"\" is an invalid integer", path));
  Buttons b = emptyButtons();
  // Only buttons 1 and 3, which have keys, are marked active; the joystick buttons 0 and 2 come in
  // a later step that is not reached. The reported text is empty because "5" has no bar, so
  // nothing stands before one.
  b.normal[1] = b.normal[3] = true;
  b.bankKeys[0][1] = "[f1]";
  b.bankKeys[0][3] = "Hi";
  b.bankKeyboard[0][1] = b.bankKeyboard[0][3] = true;
  b.shiftButton = 2;
  EXPECT_EQ(buttonsOf(jsctl()), b);
  EXPECT_EQ(jsctl().caption(), "before");

  // The real extractor on a shift line whose button is no number.
  scribble();
  // The stub comes first on PATH, so it has to go before the installed extractor can answer.
  fs::remove(stubs() + "/joyaxes.sh");
  const std::string badShift =
      writeMap({keyLine(0, "a"), "shift " + kStick + " src=x  target=joybtn button=1"});
  loadButtons(badShift);
  expectError(inMap("\"x\" is an invalid integer", badShift));
  b = emptyButtons();
  // The unshifted keys were read and saved to bank 0 before the shift button was looked at. Unlike
  // in the case above, the rows have not been emptied for the shifted layer, so they still show
  // "a".
  b.normal[0] = b.keyboard[0] = b.enabled[0] = true;
  b.keys[0] = b.bankKeys[0][0] = "a";
  b.bankKeyboard[0][0] = true;
  EXPECT_EQ(buttonsOf(jsctl()), b);

  // No extractor at all: nothing has changed yet.
  scribble();
  const Buttons scribbled = buttonsOf(jsctl());
  // The stub was already removed above, so this takes away the last copy.
  fs::remove(home() + "/bin/joyaxes.sh");
  loadButtons(path);
  expectError(scriptGoneError("joyaxes.sh"));
  EXPECT_EQ(buttonsOf(jsctl()), scribbled);
  EXPECT_EQ(jsctl().caption(), "before");
}

// A chosen path that is no regular file once links are followed is refused before the extractor
// runs: it would read a FIFO or a device for ever. The message names the file and what it is.
TEST_F(MapReader, BothReadersRefuseWhatIsNoRegularFile) {
  // Opening a FIFO for reading blocks until something opens it for writing, and /dev/zero has no
  // end. The symbolic link also shows that the check follows links: the message gives the chosen
  // path and what it leads to.
  const std::string fifo = datadir() + "/pipe.map";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = datadir() + "/zero.map";
  fs::create_symlink("/dev/zero", zero);
  const std::string folder = datadir() + "/folder.map";
  fs::create_directory(folder);
  const std::pair<std::string, std::string> cases[] = {
      {fifo, "it is a FIFO (named pipe)"},
      {zero, "it leads to \"/dev/zero\", a character device"},
      {folder, "it is a folder"},
  };
  for (const char* reader : {"loadsticks", "loadmapbut"}) {
    for (const auto& [path, kind] : cases) {
      SCOPED_TRACE(std::string(reader) + " " + path);
      scribble();
      const Axes axes = axesOf(jsctl());
      const Buttons buttons = buttonsOf(jsctl());
      // A refusal needs no reading, so it has to come back well within a second.
      const auto began = std::chrono::steady_clock::now();
      platform.fileAnswers.push_back(path);
      jsctl().control<forms::Button>(reader).userClick();
      EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
      expectError("Cannot read the map \"" + path + "\": " + kind +
                  ", not a map file. Nothing was changed.");
      EXPECT_EQ(axesOf(jsctl()), axes);
      EXPECT_EQ(buttonsOf(jsctl()), buttons);
      EXPECT_EQ(jsctl().caption(), "before");
    }
  }
}

// Control bytes of an answer are written out in the error, whose first line stays as it was.
TEST_F(MapReader, AConversionErrorShowsControlBytesAndNamesTheMap) {
  const std::string path = exampleMap();
  // Only one mode of each reader is replaced, and the steps before it get real answers. The stick
  // reader meets a NUL byte in the deadzone after the bar, the button reader a tab in the number
  // before it. Both are expected as the visible escapes \0 and \t.
  writeStub("joyaxes.sh",
            "#!/bin/bash\n"
            "if [[ $1 == *deadzones* ]]; then printf '2|a\\0b\\n'; "
            "elif [[ $1 == *btnsnorm ]]; then printf '1\\t|x\\n'; "
            "else exec \"$HOME/bin/joyaxes.sh\" \"$1\"; fi\n");
  loadSticks(path);
  expectError(inMap("\"a\\0b\" is an invalid integer", path));
  loadButtons(path);
  expectError(inMap("\"1\\t\" is an invalid integer", path));
}

// Blanks, quotes and shell characters in the folder and the file name reach the extractor whole;
// nothing in them is run or expanded.
TEST_F(MapReader, PathWithBlanksAndShellCharacters) {
  const std::string folder = datadir() + "/my  maps $HOME";
  fs::create_directory(folder);
  const std::string path = folder + "/it's a \"map\" $(touch pwned) `touch pwned` *;&|.map";
  fs::copy_file(TANDREL_SOURCE_DIR "/tests/fixtures/maps/example-quoted.map", path);
  // The commands hidden in the file name use a relative path. If a shell ran one, "pwned" would
  // appear in the working directory, so that is set to a folder the test can check at the end.
  fs::current_path(home());

  loadSticks(path);
  expectNoErrors();
  EXPECT_EQ(jsctl().caption(), "Joystick mixer control: " + path + " (sticks)");
  // A few rows are enough here, since the full state of this map is compared in the tests above.
  // They show that the extractor read the chosen file and did not merely end without an error.
  EXPECT_EQ(jsctl().src_tab[2]->itemIndex(), 6);
  EXPECT_EQ(jsctl().dz_tab[5]->text(), "15");
  EXPECT_EQ(jsctl().axdis_tab[5]->itemIndex(), 1);

  loadButtons(path);
  expectNoErrors();
  EXPECT_EQ(jsctl().caption(), "Joystick mixer control: " + path);
  EXPECT_EQ(jsctl().kbdinp_tab[3]->text(), "Hi");
  EXPECT_EQ(jsctl().bank_kbdinp()[1][1], "[leftctrl]c");
  EXPECT_EQ(jsctl().shiftbtn.itemIndex(), 2);
  EXPECT_FALSE(fs::exists(home() + "/pwned"));
  EXPECT_FALSE(fs::exists(folder + "/pwned"));
}

}  // namespace
}  // namespace tandrel
