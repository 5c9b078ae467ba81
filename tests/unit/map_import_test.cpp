// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Opening maps this program did not write: what the import shows of each kind of line and what
// it keeps, then through the window: both loads of a hand-written map, its message, the save with
// the kept lines after the editor's, and the saved map opened and saved again byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "forms/textfile.h"
#include "mapfile/kept_lines.h"
#include "mapfile/map_import.h"
#include "support/program_fixture.h"
#include "ui/tjsctl.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The import hands the lookup an id in one spelling, whatever the map wrote. A line with
// vendor="0x1234" product=1 still matches this string, so an exact comparison is enough below.
const std::string kStick = "vendor=0x1234 product=0x0001";
const std::string kPedals = "vendor=0x1234 product=0x0002";

// Plays the list of attached sticks for importMap: the result becomes the stick index in the
// import, and -1 means not attached. A line for product 0x0009 therefore cannot be shown and is
// kept.
int findAttached(const std::string& id) {
  if (id == kStick) return 0;
  if (id == kPedals) return 1;
  return -1;
}

// Line numbers count from 1 and stay in the import's order, so comparing the result with a plain
// list checks the order as well as the set.
std::vector<int> unshownLines(const ImportedMap& map) {
  std::vector<int> lines;
  for (const UnshownLine& line : map.unshown) lines.push_back(line.kept.line);
  return lines;
}

// The expect member is a plain function pointer, so the lambdas given for it must not capture.
// They can still use V and the types here, which live at namespace scope.
struct ImportCase {
  const char* what;
  Lines map;
  std::vector<int> unshown;      // lines the editor cannot show
  void (*expect)(ImportedMap&);  // what it shows, as changes to an empty import
};

// Button rows start at -1, no stick, because 0 would mean the first attached stick. The two flags
// say which kinds of line the map holds, shown or not: a map whose axis lines are all kept still
// has hasAxisLines set.
ImportedMap emptyImport(bool axes, bool buttons) {
  ImportedMap map;
  map.buttonSticks.fill(-1);
  map.hasAxisLines = axes;
  map.hasButtonLines = buttons;
  return map;
}

// Compares what the editor would show and leaves out the unshown lines, so each caller checks
// those separately by number.
void expectSameEditor(const ImportedMap& got, const ImportedMap& want) {
  EXPECT_EQ(got.axes, want.axes);
  EXPECT_EQ(got.buttonSticks, want.buttonSticks);
  EXPECT_EQ(got.layers, want.layers);
  EXPECT_EQ(got.shiftButton, want.shiftButton);
  EXPECT_EQ(got.hasAxisLines, want.hasAxisLines);
  EXPECT_EQ(got.hasButtonLines, want.hasButtonLines);
}

// The same id as kStick, so a line built with it lands on stick index 0.
const std::string V = "vendor=0x1234 product=0x0001";

// Each case starts from an empty import that has axis lines, applies its expected changes and
// compares the whole editor state. A row that fills in by mistake fails as much as one that stays
// empty.
TEST(ImportMap, AxisLines) {
  const ImportCase cases[] = {
      {"numbers in any form, flags in any order",
       {"axis vendor=\"0x1234\" product=1 src=0x6 target=joyaxis axis=2 deadzone=0x40 "
        "flags=invert",
        "axis " + V + " src = 1 target=joyaxis axis=3 deadzone=\"020\""},
       {},
       [](ImportedMap& m) {
         // Hexadecimal numbers are read in both places: src=0x6 gives source 6 and deadzone=0x40
         // gives 64.
         m.axes[2] = ImportedAxis{.stick = 0, .source = 6, .deadzone = 64, .inverted = true};
         // A leading zero does not make a number octal: "020" is 20, not 16.
         m.axes[3] = ImportedAxis{.stick = 0, .source = 1, .deadzone = 20};
       }},
      {"what the editor has no place for",
       {"axis " + V + " src=0 target=mouse axis=0", "axis " + V + " src=1 target=joyaxis axis=18",
        "axis " + V + " src=2 target=joyaxis axis=2 min=0 max=255",
        "axis " + V + " src=3 target=joyaxis axis=3 device=1",
        "axis " + V + " src=4 target=joyaxis axis=4 deadzone=-100",
        "axis " + V + " src=30 target=joyaxis axis=5",
        "axis " + V + " src=7 target=joyaxis axis=7 flags=binary",
        "axis vendor=0x1234 product=0x0009 src=8 target=joyaxis axis=8",
        "axis id=0 src=9 target=joyaxis axis=9"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9},
       [](ImportedMap&) {}},
      {"two lines on one source: joymap keeps the last; two on one axis: the first shows",
       {"axis " + V + " src=0 target=joyaxis axis=0", "axis " + V + " src=0 target=joyaxis axis=1",
        "axis " + V + " src=2 target=joyaxis axis=4", "axis " + V + " src=3 target=joyaxis axis=4"},
       {1, 4},
       [](ImportedMap& m) {
         m.axes[1] = ImportedAxis{.stick = 0, .source = 0};
         m.axes[4] = ImportedAxis{.stick = 0, .source = 2};
       }},
      {"a shifted copy shows with its axis; a shifted line of its own keeps its axis too",
       {"shift " + V + " src=5", "axis " + V + " src=0 target=joyaxis axis=0 flags=invert",
        "axis " + V + " src=0 target=joyaxis axis=0 flags=shift,invert",
        "axis " + V + " src=1 target=joyaxis axis=1",
        "axis " + V + " src=1 target=joyaxis axis=6 flags=\"shift\""},
       {4, 5},
       [](ImportedMap& m) {
         // A shift line belongs to the button part, so this map has button lines without holding a
         // single button statement.
         m.hasButtonLines = true;
         m.axes[0] = ImportedAxis{.stick = 0, .source = 0, .inverted = true};
         // The shift line alone fills three places: the shift button, the stick of row 5, and a
         // plain joystick button in the unshifted layer.
         m.shiftButton = 5;
         m.buttonSticks[5] = 0;
         m.layers[0][5] = ImportedButton{};
       }},
      {"without a shift button the editor writes no shifted axis lines",
       {"axis " + V + " src=0 target=joyaxis axis=0",
        "axis " + V + " src=0 target=joyaxis axis=0 flags=\"shift\""},
       {2},
       [](ImportedMap& m) { m.axes[0] = ImportedAxis{.stick = 0, .source = 0}; }},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ImportedMap got = importMap(forms::joinLines(c.map), findAttached);
    ImportedMap want = emptyImport(true, false);
    c.expect(want);
    expectSameEditor(got, want);
    EXPECT_EQ(unshownLines(got), c.unshown);
    // Every kept line must carry a reason, since the window's message tells the user why it is not
    // shown.
    for (const UnshownLine& line : got.unshown) EXPECT_FALSE(line.why.empty()) << line.kept.text;
  }
}

TEST(ImportMap, ButtonAndShiftLines) {
  const ImportCase cases[] = {
      {"joystick buttons and key strings in the notation, both layers, shift without target",
       {"button " + V + " src=0 target=joybtn button=0",
        "button " + V + " src=1 target=kbd button=\"leftshift a REL a REL leftshift\"",
        "button flags=\"shift\" " + V + " src=1 target=kbd button=\"f1 REL f1  space REL space\"",
        "shift " + V + " src=2",
        "button vendor=0x1234 product=0x0002 src=3 target=kbd "
        "button=\"leftctrl c REL c REL leftctrl\""},
       {},
       [](ImportedMap& m) {
         // Row 2 gets its stick from the shift line, as no button line reads source 2.
         m.buttonSticks[0] = m.buttonSticks[1] = m.buttonSticks[2] = 0;
         m.buttonSticks[3] = 1;
         m.layers[0][0] = ImportedButton{};
         // The import turns joymap's key events into the editor's notation: a pressed and released
         // under leftshift becomes "A", while leftctrl around c becomes "[leftctrl]c" further
         // down.
         m.layers[0][1] = ImportedButton{.keyboard = true, .keys = "A"};
         // The doubled space in the map's key string separates words like a single one. Layer
         // index 1 is the shifted layer.
         m.layers[1][1] = ImportedButton{.keyboard = true, .keys = "[f1][space]"};
         m.layers[0][2] = ImportedButton{};
         m.layers[0][3] = ImportedButton{.keyboard = true, .keys = "[leftctrl]c"};
         m.shiftButton = 2;
       }},
      {"a shift line's target is ignored by joymap, and by the editor; the last one counts",
       {"shift " + V + " src=4 target=kbd button=q", "shift " + V + " src=2 target=kbd button=q",
        "button " + V + " src=2 target=joybtn button=2"},
       {1, 3},
       [](ImportedMap& m) {
         m.buttonSticks[2] = 0;
         m.layers[0][2] = ImportedButton{};
         m.shiftButton = 2;
       }},
      {"shifted lines that would not read back: no shift button, no unshifted line",
       {"button " + V + " src=7 flags=\"shift\" target=joybtn button=7"},
       {1},
       [](ImportedMap&) {}},
      {"a shifted line without its unshifted one, with a shift button",
       {"shift " + V + " src=2", "button " + V + " src=7 flags=\"shift\" target=joybtn button=7",
        "button " + V + " src=2 flags=\"shift\" target=joybtn button=2"},
       {2},
       [](ImportedMap& m) {
         m.shiftButton = 2;
         m.buttonSticks[2] = 0;
         m.layers[0][2] = m.layers[1][2] = ImportedButton{};
       }},
      {"what the editor has no place for",
       {"button " + V + " src=0 target=kbd button=a", "button " + V + " src=1 target=kbd button=30",
        "button " + V + " src=2 target=kbd button=\"a REL a\" flags=press",
        "button " + V + " src=3 target=joybtn button=5",
        "button " + V + " src=4 target=mouse button=0",
        "button " + V + " src=5 target=kbd button=\"leftshift a\"",
        "button " + V + " src=6 target=kbd button=\"\\ REL \\\"",
        "button " + V + " src=18 target=joybtn button=18",
        "button " + V + " src=8 target=joybtn button=8 device=2",
        "button vendor=0x1234 product=0x0002 src=9 target=joybtn button=9",
        "button " + V + " src=9 flags=\"shift\" target=joybtn button=9",
        "shift vendor=0x1234 product=0x0009 src=1"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12},
       [](ImportedMap& m) {
         m.buttonSticks[9] = 1;
         m.layers[0][9] = ImportedButton{};
       }},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ImportedMap got = importMap(forms::joinLines(c.map), findAttached);
    // Shift lines and shifted lines set the button flag too, so every case here starts with it on
    // and the axis flag off.
    ImportedMap want = emptyImport(false, true);
    c.expect(want);
    expectSameEditor(got, want);
    EXPECT_EQ(unshownLines(got), c.unshown);
  }
}

TEST(ImportMap, OtherLinesAreKeptWithTheWholeMap) {
  const Lines map = {"# my notes",
                     "",
                     "joysticks 2",
                     "joystick device=1 axes=2 buttons=4",
                     "button " + V + " src=0 target=kbd button=\"a",
                     "REL a\"",
                     "axis " + V + " src=9 target=joyaxis axis=9 src=x"};
  const ImportedMap got = importMap(forms::joinLines(map), findAttached);
  // This must stop the test on a mismatch, because the checks below index into the list.
  ASSERT_EQ(unshownLines(got), (std::vector<int>{1, 3, 4, 7}));
  EXPECT_TRUE(got.unshown[0].kept.comment);
  EXPECT_EQ(got.unshown[0].kept.part, MapPart::WholeMap);
  EXPECT_EQ(got.unshown[1].kept.part, MapPart::WholeMap);
  // A refused statement still goes to the part its first word names, so it is replaced when the
  // axes of another map are loaded.
  EXPECT_EQ(got.unshown[3].kept.part, MapPart::Axes);
  EXPECT_NE(got.unshown[3].why.find("refuses"), std::string::npos) << got.unshown[3].why;
  // A string across two lines is one line of the editor's button B1.
  EXPECT_EQ(got.layers[0][0], (ImportedButton{.keyboard = true, .keys = "a"}));
}

// The save's part: kept lines after the editor's, those on the editor's sources left out.
TEST(KeptLinesSection, TheEditorsLinesWin) {
  const Lines kept = {"axis " + V + " src=0 target=mouse axis=0",
                      "axis " + V + " src=1 target=mouse axis=1",
                      "button " + V + " src=3 target=kbd button=a flags=press",
                      "shift " + V + " src=9", "joysticks 1"};
  // With no stick attached nothing can be shown, so all five lines end up in the unshown list and
  // can fill the store.
  const ImportedMap map = importMap(forms::joinLines(kept), [](const std::string&) { return -1; });
  KeptLines store;
  // The complete list goes into both replace calls, and the store picks the lines of the named
  // part and the whole-map ones. The count of five below shows that "joysticks 1", passed twice,
  // is held once.
  store.replace("/m.map", MapPart::Axes, [&] {
    std::vector<KeptLine> lines;
    for (const UnshownLine& l : map.unshown) lines.push_back(l.kept);
    return lines;
  }());
  std::vector<KeptLine> buttons;
  for (const UnshownLine& l : map.unshown) buttons.push_back(l.kept);
  store.replace("/m.map", MapPart::Buttons, buttons);
  ASSERT_EQ(store.lines().size(), 5u);

  const std::string editor = "axis " + V + " src=0 target=joyaxis axis=0\n" + "button " + V +
                             " src=3 target=joybtn button=3\n" + "shift " + V + " src=2\n";
  const KeptLines::Section section = store.section(editor);
  EXPECT_EQ(section.lines, (Lines{std::string(kKeptLinesHeading), kept[1], kept[4]}));
  ASSERT_EQ(section.dropped.size(), 3u);
  EXPECT_EQ(section.dropped[0].line, 1);
  EXPECT_EQ(section.dropped[1].line, 3);
  EXPECT_EQ(section.dropped[2].line, 4);
  // Another device, or the other layer, is another source.
  EXPECT_TRUE(store
                  .section("axis vendor=0x1234 product=0x0002 src=0 target=joyaxis axis=0\n"
                           "axis " +
                           V + " src=1 target=joyaxis axis=1 flags=\"shift\"\n")
                  .dropped.empty());
  store.clear();
  // An empty store gives no heading either, so a save without kept lines has no section at all.
  EXPECT_TRUE(store.section(editor).lines.empty());
}

// Each load replaces its part; whole-map lines stay while their map supplies a part.
TEST(KeptLinesStore, PartsOfMapsReadInTurn) {
  auto line = [](int n, MapPart part) {
    KeptLine kept;
    kept.line = n;
    kept.text = "line " + std::to_string(n);
    kept.part = part;
    return kept;
  };
  auto texts = [](const KeptLines& store) {
    Lines out;
    for (const KeptLine& l : store.lines()) out.push_back(l.text);
    return out;
  };
  const std::vector<KeptLine> a = {line(1, MapPart::WholeMap), line(2, MapPart::Axes),
                                   line(3, MapPart::Buttons)};
  const std::vector<KeptLine> b = {line(4, MapPart::Buttons), line(5, MapPart::WholeMap)};
  KeptLines store;
  store.replace("/a.map", MapPart::Axes, a);
  store.replace("/a.map", MapPart::Buttons, a);
  EXPECT_EQ(texts(store), (Lines{"line 1", "line 2", "line 3"}));
  store.replace("/b.map", MapPart::Buttons, b);
  EXPECT_EQ(texts(store), (Lines{"line 1", "line 2", "line 4", "line 5"}));
  store.replace("/b.map", MapPart::Axes, b);
  EXPECT_EQ(texts(store), (Lines{"line 4", "line 5"}));
}

// Through the window, with the real extractor for the maps the program saves.

class OpenAnyMap : public testing::ProgramFixture {
 protected:
  // The double click runs discovery against the stub lister, which must be written first. The
  // tests use 0 for the stick and 1 for the pedals, so the order of the list is asserted; a
  // failure here keeps the test body from running.
  void SetUp() override {
    start();
    writeStub("joyls.sh", testing::kTwoSticksLister);
    jsctl().jsdisp.userDoubleClick();
    ASSERT_EQ(jsctl().tmpcombo.items(), (Lines{kStick, kPedals}));
    platform.messages.clear();  // no jscal here, which discovery tells once
  }
  std::string datadir() const { return home() + "/joymapx"; }
  // Copies the fixture into the test's data directory, where the saved maps go as well. copy_file
  // throws when the target exists, so one test can take each name once.
  std::string fixture(const std::string& name) {
    const std::string path = datadir() + "/" + name;
    fs::copy_file(TANDREL_SOURCE_DIR "/tests/fixtures/maps/" + name, path);
    return path;
  }
  // The answer is queued before the click because the file question comes up while the click is
  // being handled.
  void click(const char* button, std::optional<std::string> path) {
    platform.fileAnswers.push_back(std::move(path));
    jsctl().control<forms::Button>(button).userClick();
  }
  // Clears the editor and the kept lines but leaves the discovered sticks usable: the round trips
  // load maps right after it without another discovery.
  void reset() { jsctl().control<forms::Button>("resettandrel").userClick(); }
  // One load takes the axes and the other the buttons. Each tells its own message, and whole-map
  // lines are named in both.
  void openBoth(const std::string& path) {
    click("loadsticks", path);
    click("loadmapbut", path);
  }
  // Maps with kept lines may hold what joymap would warn of; they are saved all the same.
  void save(const std::string& path) {
    // Up to two questions are answered with yes. What is left over is cleared after the click, so
    // it cannot answer a question in a later step.
    platform.confirmAnswers = {true, true};
    click("savemapbut", path);
    platform.confirmAnswers.clear();
  }
  void expectNoErrors() {
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list. Clearing afterwards keeps old errors out of the next check.
    EXPECT_TRUE(platform.errors.empty()) << platform.errors.front();
    platform.errors.clear();
  }
  // The line numbers a message names, "line N: ..." at the start of its lines.
  static std::vector<int> namedLines(const std::string& message) {
    std::vector<int> lines;
    for (const std::string& l : forms::splitLines(message)) {
      if (l.starts_with("line ")) lines.push_back(std::stoi(l.substr(5)));
    }
    return lines;
  }

  // The editor as both loads leave it: axes, sticks, both layers' banks, shift button.
  struct Shown {
    std::vector<int> axisSticks, sources;
    std::vector<std::string> deadzones;
    std::vector<bool> inverted, normal, shifted;
    std::vector<int> buttonSticks;
    Editor::Bank keys, codes;
    Editor::Flags keyboard;
    int shiftButton = -1;
    // The comparison covers every member, so a new one joins the round-trip checks by itself, but
    // it must also be filled in shown() and printed in PrintTo.
    bool operator==(const Shown&) const = default;
  };
  // GoogleTest finds this by argument-dependent lookup and uses it when two states differ; without
  // it the failure would show raw bytes.
  friend void PrintTo(const Shown& s, std::ostream* os) {
    auto row = [os](const char* what, const auto& values) {
      *os << "\n  " << what << ":";
      for (const auto& v : values) *os << " " << v;
    };
    row("axis sticks", s.axisSticks);
    row("sources", s.sources);
    row("deadzones", s.deadzones);
    row("inverted", s.inverted);
    row("normal", s.normal);
    row("shifted", s.shifted);
    row("button sticks", s.buttonSticks);
    for (int layer = 0; layer < 2; ++layer) {
      row(layer ? "shifted keys" : "keys", s.keys[static_cast<size_t>(layer)]);
      row(layer ? "shifted codes" : "codes", s.codes[static_cast<size_t>(layer)]);
      row(layer ? "shifted keyboard" : "keyboard", s.keyboard[static_cast<size_t>(layer)]);
    }
    *os << "\n  shift button: " << s.shiftButton;
  }
  Shown shown() {
    Tjsctl& w = jsctl();
    Shown s;
    for (int n = 0; n < kRows; ++n) {
      s.axisSticks.push_back(w.axdis_tab[n]->itemIndex());
      s.sources.push_back(w.src_tab[n]->itemIndex());
      s.deadzones.push_back(w.dz_tab[n]->text());
      s.inverted.push_back(w.Invertax.checked(n));
      s.normal.push_back(w.normbtns.checked(n));
      s.shifted.push_back(w.shftbtns.checked(n));
      s.buttonSticks.push_back(w.bu_tab[n]->itemIndex());
    }
    // The key fields in the window show one layer at a time. The banks hold both, so a loss in the
    // shifted layer is seen too.
    s.keys = w.bank_kbdinp();
    s.codes = w.bank_kbdcode();
    s.keyboard = w.bank_keybut();
    s.shiftButton = w.shiftbtn.itemIndex();
    return s;
  }
};

TEST_F(OpenAnyMap, HandWrittenMapShowsWhatItCanAndTellsTheRest) {
  const std::string path = fixture("handwritten-flight.map");
  click("loadsticks", path);
  expectNoErrors();
  Tjsctl& w = jsctl();
  const int sticks[] = {0, 0, 0, -1, -1, 1};
  // Rows 3 and 4 get no line from the map: their stick is -1 and their source is the row's own
  // number, as before the load.
  const int sources[] = {0, 1, 6, 3, 4, 2};
  const char* deadzones[] = {"0", "0", "20", "0", "0", "64"};
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(w.axdis_tab[n]->itemIndex(), sticks[n]) << n;
    EXPECT_EQ(w.src_tab[n]->itemIndex(), sources[n]) << n;
    EXPECT_EQ(w.dz_tab[n]->text(), deadzones[n]) << n;
    EXPECT_EQ(w.Invertax.checked(n), n == 1 || n == 2) << n;
  }
  // After the axes alone the caption marks the map as read for its sticks; once the buttons of the
  // same map are loaded as well, the mark is gone.
  EXPECT_EQ(w.caption(), "Joystick mixer control: " + path + " (sticks)");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(namedLines(platform.messages[0]), (std::vector<int>{2, 3, 9, 10, 11}));
  EXPECT_NE(platform.messages[0].find(
                "line 9: axis vendor=0x1234 product=0x0001 src=16 target=mouse axis=0 speed=100"),
            std::string::npos)
      << platform.messages[0];
  EXPECT_NE(platform.messages[0].find("0x0009 is not attached"), std::string::npos);

  click("loadmapbut", path);
  expectNoErrors();
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(namedLines(platform.messages[1]), (std::vector<int>{2, 3, 18, 19, 20, 21}));
  EXPECT_EQ(w.shiftbtn.itemIndex(), 2);
  for (int n : {0, 1, 2, 3}) {
    EXPECT_EQ(w.bu_tab[n]->itemIndex(), 0) << n;
    EXPECT_TRUE(w.normbtns.checked(n)) << n;
  }
  EXPECT_EQ(w.kbdinp_tab[1]->text(), "A");
  EXPECT_EQ(w.kbdcode_tab[1]->text(), "leftshift a REL a REL leftshift");
  EXPECT_EQ(w.kbdinp_tab[3]->text(), "[leftctrl]c");
  // An unchecked box means a joystick button. Button 2 is the shift button, which shows as one
  // too.
  EXPECT_FALSE(w.keybut_tab[0]->checked());
  EXPECT_FALSE(w.keybut_tab[2]->checked());
  // Bank index 1 is the shifted layer, so button 3 holds [leftctrl]c unshifted and [f1] shifted.
  EXPECT_EQ(w.bank_kbdinp()[1][3], "[f1]");
  EXPECT_EQ(w.bank_kbdcode()[1][3], "f1 REL f1");
  EXPECT_TRUE(w.shftbtns.checked(3));
  EXPECT_EQ(w.caption(), "Joystick mixer control: " + path);
}

// Open, save, open the saved map, save again: the second save writes the first one's bytes, the
// editor and the kept lines come back (told as often), and the kept lines stand after the
// editor's unchanged, but for a dead line on a source the editor writes, which the save names.
struct RoundTrip {
  const char* fixture;
  std::vector<int> kept;     // lines of the fixture after the heading, in order
  std::vector<int> dropped;  // lines the save leaves out for the editor's
};

TEST_F(OpenAnyMap, OpenSaveOpenSaveIsByteStable) {
  const RoundTrip cases[] = {
      {"handwritten-flight.map", {1, 2, 3, 9, 10, 11, 18, 19, 20, 21}, {}},
      // Shifted copies taken with their axes, one that is none keeps its axis; a string across
      // two lines; two lines on one source; a shifted button without its unshifted line.
      {"handwritten-layers.map", {1, 7, 8, 9, 15, 17}, {13}},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.fixture);
    reset();
    platform.messages.clear();
    const std::string path = fixture(c.fixture);
    const Lines original = forms::splitLines(testing::readFile(path));
    openBoth(path);
    expectNoErrors();
    ASSERT_EQ(platform.messages.size(), 2u);
    // Both counts must be taken before the messages are cleared for the save.
    const size_t toldAxes = namedLines(platform.messages[0]).size();
    const size_t toldButtons = namedLines(platform.messages[1]).size();
    const Shown first = shown();
    const std::string saved = datadir() + "/saved " + c.fixture;
    platform.messages.clear();
    save(saved);
    expectNoErrors();
    if (c.dropped.empty()) {
      EXPECT_TRUE(platform.messages.empty());
    } else {
      ASSERT_EQ(platform.messages.size(), 1u);
      EXPECT_EQ(namedLines(platform.messages[0]), c.dropped);
    }

    const Lines lines = forms::splitLines(testing::readFile(saved));
    // Everything after this line must equal the fixture's kept lines. The fixture's line numbers
    // count from 1, hence the line - 1 below.
    const auto heading = std::find(lines.begin(), lines.end(), std::string(kKeptLinesHeading));
    ASSERT_NE(heading, lines.end());
    Lines expected;
    for (int line : c.kept) expected.push_back(original[static_cast<size_t>(line - 1)]);
    EXPECT_EQ(Lines(heading + 1, lines.end()), expected);
    // Above the heading stand the editor's own lines, and each that is not a comment holds a '|'.
    // A kept line without one that slipped in there would fail, and so would an empty line.
    for (auto l = lines.begin(); l != heading; ++l) {
      if (!l->starts_with("#")) {
        EXPECT_NE(l->find('|'), std::string::npos) << *l;
      }
    }

    // Without this reset the state of the first load could hide something the saved map fails to
    // bring back.
    reset();
    platform.messages.clear();
    openBoth(saved);
    expectNoErrors();
    EXPECT_EQ(shown(), first);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(namedLines(platform.messages[0]).size(), toldAxes);
    // The dropped lines are taken off the button count alone. That fits the cases above; a case
    // that drops an axis line would need the axis count lowered instead.
    EXPECT_EQ(namedLines(platform.messages[1]).size(), toldButtons - c.dropped.size());
    const std::string again = datadir() + "/again " + c.fixture;
    save(again);
    expectNoErrors();
    EXPECT_EQ(testing::readFile(again), testing::readFile(saved));
  }
}

// What the second fixture shows: both layers, the shift button's shifted row, shifted axis
// copies taken with their axes.
TEST_F(OpenAnyMap, HandWrittenLayers) {
  openBoth(fixture("handwritten-layers.map"));
  expectNoErrors();
  Tjsctl& w = jsctl();
  EXPECT_EQ(w.shiftbtn.itemIndex(), 5);
  EXPECT_EQ(w.axdis_tab[0]->itemIndex(), 0);
  EXPECT_EQ(w.dz_tab[0]->text(), "100");
  EXPECT_TRUE(w.Invertax.checked(1));
  EXPECT_EQ(w.axdis_tab[2]->itemIndex(), -1) << "its shifted line is no copy";
  EXPECT_EQ(w.kbdinp_tab[0]->text(), "[leftalt][tab]");
  EXPECT_FALSE(w.keybut_tab[1]->checked());
  EXPECT_TRUE(w.normbtns.checked(1));
  EXPECT_EQ(w.bank_kbdinp()[1][0], "[esc]");
  // Button 5 is the shift button and still has a shifted row of its own.
  EXPECT_EQ(w.bank_kbdinp()[1][5], "[leftctrl]z");
  for (int n : {0, 5}) EXPECT_TRUE(w.shftbtns.checked(n)) << n;
  EXPECT_FALSE(w.shftbtns.checked(2)) << "no unshifted line gives B3 its joystick";
  EXPECT_FALSE(w.normbtns.checked(8));
}

TEST_F(OpenAnyMap, AKeptLineOnTheEditorsSourceGivesWayAndIsNamed) {
  const std::string path = datadir() + "/mouse.map";
  testing::writeFile(path, "axis " + V + " src=0 target=mouse axis=0 speed=50\n" + "axis " + V +
                               " src=1 target=joyaxis axis=1\n");
  openBoth(path);
  platform.messages.clear();
  // The user gives axis 0 the source the mouse line reads.
  Tjsctl& w = jsctl();
  // Stick 0 with source 0 on axis 0 is exactly what the kept mouse line reads, so the save has to
  // choose. The editor's line is written and the message quotes the other in full.
  w.axdis_tab[0]->userSelect(0);
  w.src_tab[0]->userSelect(0);
  const std::string saved = datadir() + "/saved.map";
  save(saved);
  expectNoErrors();
  const std::string text = testing::readFile(saved);
  EXPECT_EQ(text.find("target=mouse"), std::string::npos) << text;
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find("line 1: axis " + V + " src=0 target=mouse axis=0 speed=50"),
            std::string::npos)
      << platform.messages[0];
}

// A map of this program's without kept lines brings none: the part it replaces keeps nothing.
TEST_F(OpenAnyMap, AMapOfThisProgramReplacesTheKeptLinesOfItsPart) {
  const std::string hand = datadir() + "/mouse.map";
  // One kept line for each part, so loading only the axes of the next map shows which of them
  // goes.
  testing::writeFile(hand, "axis " + V + " src=0 target=mouse axis=0\n" + "button " + V +
                               " src=3 target=mouse button=0\n");
  openBoth(hand);
  ASSERT_EQ(jsctl().keptLines().lines().size(), 2u);
  fs::copy_file(TANDREL_SOURCE_DIR "/tests/fixtures/maps/example.map", datadir() + "/ours.map");
  click("loadsticks", datadir() + "/ours.map");
  expectNoErrors();
  ASSERT_EQ(jsctl().keptLines().lines().size(), 1u);
  EXPECT_EQ(jsctl().keptLines().lines()[0].part, MapPart::Buttons);
  // Proves that the axes of the second map really arrived, and that the kept line did not vanish
  // through a failed load.
  EXPECT_EQ(jsctl().axdis_tab[5]->itemIndex(), 1);
}

// Kept lines go back byte for byte, line ends and bytes that are no UTF-8 included; the message
// shows them readably and names at most 20.
TEST_F(OpenAnyMap, KeptBytesStayAndLongListsAreCounted) {
  // The bytes \xe9 and \xff do not form valid UTF-8 here. The space after \xe9 also ends the
  // escape, which would otherwise take in following hexadecimal digits.
  std::string text = "# caf\xe9 \xff\r\n";
  for (int n = 0; n < 24; ++n) {
    text += "axis " + V + " src=" + std::to_string(n) + " target=mouse axis=0\r\n";
  }
  const std::string path = datadir() + "/crlf.map";
  testing::writeFile(path, text);
  click("loadsticks", path);
  expectNoErrors();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(namedLines(platform.messages[0]).size(), 20u);
  // The message shows the carriage return as a backslash and an r, while the saved file must hold
  // the byte itself.
  EXPECT_NE(platform.messages[0].find("line 21: axis " + V + " src=19 target=mouse axis=0\\r"),
            std::string::npos)
      << platform.messages[0];
  EXPECT_NE(platform.messages[0].find("… and 4 more"), std::string::npos);
  const std::string saved = datadir() + "/saved.map";
  save(saved);
  expectNoErrors();
  const std::string written = testing::readFile(saved);
  // The line feed is part of the search, so the heading is matched up to its end and the text
  // compared below starts on the next line.
  const size_t heading = written.find(std::string(kKeptLinesHeading) + "\n");
  ASSERT_NE(heading, std::string::npos);
  // Each kept line ends as it did, its CR before the line feed the writer puts after it.
  EXPECT_EQ(written.substr(heading + kKeptLinesHeading.size() + 1), text);
}

TEST_F(OpenAnyMap, AFullResetForgetsTheKeptLines) {
  const std::string path = datadir() + "/mouse.map";
  testing::writeFile(path, "axis " + V + " src=0 target=mouse axis=0\n");
  click("loadsticks", path);
  EXPECT_FALSE(jsctl().keptLines().empty());
  reset();
  EXPECT_TRUE(jsctl().keptLines().empty());
}

// Generated hand-written maps, of lines the editor shows and lines it keeps: open, save, open the
// saved map, save again. The editor comes back and the second save writes the first one's bytes.
class MapWriter {
 public:
  explicit MapWriter(unsigned seed) : random_(seed) {}

  std::string map() {
    std::string text;
    const int lines = pick(4, 14);
    for (int n = 0; n < lines; ++n) text += line() + "\n";
    return text;
  }

 private:
  // The standard fixes the sequence of mt19937 but not how the distribution maps it to a range, so
  // one seed can give other maps with another standard library.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // N is deduced from the array, so a list can grow without a change here. The range of pick
  // includes its upper end, hence N - 1.
  template <typename T, size_t N>
  const T& oneOf(const T (&items)[N]) {
    return items[static_cast<size_t>(pick(0, static_cast<int>(N) - 1))];
  }

  std::string stick() {
    // 4660 is 0x1234, so the first two entries name the stick, the next two the pedals in other
    // spellings, and the last a device that is not attached.
    static const char* const kSticks[] = {
        "vendor=0x1234 product=0x0001", "vendor=4660 product=1", "vendor=\"0x1234\" product=2",
        "product=0x0002 vendor=0x1234", "vendor=0x1234 product=0x0009"};
    return oneOf(kSticks);
  }

  // The operands of + may be evaluated in either order, so the order of the random draws within a
  // line can differ between compilers. A failing map is best taken from the trace, not rebuilt
  // from its seed.
  std::string line() {
    static const char* const kAxisFlags[] = {"",
                                             " flags=invert",
                                             " flags=\"shift\"",
                                             " flags=invert,shift",
                                             " flags=shift;invert",
                                             " flags=binary"};
    // The empty entry stands twice, so half of the button lines carry no flag.
    static const char* const kButtonFlags[] = {"", "", " flags=\"shift\"", " flags=press"};
    // Mixes strings that release what they press, which the editor's notation can express, with
    // ones it keeps as they are, such as a bare a, 30, or "leftshift a" without a REL.
    static const char* const kKeys[] = {
        "\"a REL a\"",
        "\"leftshift a REL a REL leftshift\"",
        "\"leftctrl leftalt delete REL delete REL leftalt REL leftctrl\"",
        "\"f1 REL f1 space REL space\"",
        "\"[ REL [\"",
        "a",
        "\"leftshift a\"",
        "\"\"",
        "30"};
    static const char* const kDeadzones[] = {
        "", " deadzone=0", " deadzone=15", " deadzone=0x40", " deadzone=\"020\"", " deadzone=-5"};
    // Of ten draws, three give joystick axes, one a mouse axis, two joystick buttons, two key
    // buttons, one a shift line and one a whole-map line. The small ranges make several lines meet
    // on one source, so winners and losers come up often.
    switch (pick(0, 9)) {
      case 0:
      case 1:
      case 2:
        return "axis " + stick() + " src=" + std::to_string(pick(0, 25)) +
               " target=joyaxis axis=" + std::to_string(pick(0, 19)) + oneOf(kDeadzones) +
               oneOf(kAxisFlags);
      case 3:
        return "axis " + stick() + " src=" + std::to_string(pick(0, 20)) +
               " target=mouse axis=" + std::to_string(pick(0, 1));
      case 4:
      case 5: {
        // Drawn once because it is used twice: in five of six cases the target button equals the
        // source, the form the editor can show, and otherwise it is drawn afresh.
        const std::string src = std::to_string(pick(0, 19));
        return "button " + stick() + " src=" + src + oneOf(kButtonFlags) +
               " target=joybtn button=" + (pick(0, 5) ? src : std::to_string(pick(0, 19)));
      }
      case 6:
      case 7:
        return "button " + stick() + " src=" + std::to_string(pick(0, 19)) + oneOf(kButtonFlags) +
               " target=kbd button=" + oneOf(kKeys);
      case 8:
        return "shift " + stick() + " src=" + std::to_string(pick(0, 19)) +
               (pick(0, 1) ? " target=kbd button=q" : "");
      default:
        return pick(0, 1) ? "# a note" : "joysticks 1";
    }
  }

  std::mt19937 random_;
};

TEST_F(OpenAnyMap, GeneratedHandWrittenMapsComeBack) {
  constexpr unsigned kSeed = 1;
  constexpr int kMaps = 60;
  MapWriter maps(kSeed);
  for (int round = 0; round < kMaps; ++round) {
    const std::string text = maps.map();
    // The trace carries the full map text, so a failing round can be repeated by hand.
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", map " + std::to_string(round) + ":\n" + text);
    // Each round starts clean and overwrites the same three files, so nothing of the previous map,
    // its kept lines included, reaches this one.
    reset();
    const std::string path = datadir() + "/hand.map";
    testing::writeFile(path, text);
    openBoth(path);
    const Shown first = shown();
    const std::string saved = datadir() + "/saved.map";
    save(saved);
    reset();
    openBoth(saved);
    // Stops at the first map that does not come back, with the saved file in the failure.
    ASSERT_EQ(shown(), first) << testing::readFile(saved);
    const std::string again = datadir() + "/again.map";
    save(again);
    ASSERT_EQ(testing::readFile(again), testing::readFile(saved));
    expectNoErrors();
  }
}

}  // namespace
}  // namespace tandrel
