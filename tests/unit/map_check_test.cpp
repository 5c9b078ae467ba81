// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map check: one line for each kind of finding, with the line that shows it, and lines joymap
// runs as written, which give none.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "mapfile/map_check.h"

namespace tandrel {

// Feeds small joymap maps and single key codes to the map check and compares the findings it
// returns: line, editor row, severity, text, hint and order. keyLine and onSource build button
// lines for one fixed stick; kFindings drives a parameterised test of single lines, and kVerdicts
// a loop that compares the check with the loader's measured behaviour. The remaining tests cover
// rules that span several lines or need a context, such as shift layers, dead lines, table limits,
// included files and listed sticks. This printer stands outside the unnamed namespace, in the
// namespace of MapFinding, where googletest looks it up, so a failed comparison shows the finding
// as a sentence.
void PrintTo(const MapFinding& f, std::ostream* os) { *os << describeFinding(f); }

namespace {

// The stick that most maps here name. It has to be defined above kFindings, whose entries are
// built from it when the program starts.
const std::string kId = "vendor=0x1234 product=0x0001";
// A comment as it stands at the end of a map line: the blank before the # is part of it, because a
// # glued to a bare word is itself a finding. The quotes behind the # do not open a string.
const std::string kTail = " #\"Flight Stick\":|x";

// Puts the code between quotes unchanged, so a quote inside it ends the string early, which one
// case relies on. Source 4 is the row "B5", since rows count from 1.
std::string keyLine(const std::string& code) {
  return "button " + kId + " src=4  target=kbd button=\"" + code + "\"" + kTail;
}

// The line with another source button than keyLine's.
std::string onSource(int src, std::string line) {
  // Replaces the seven characters of " src=4 ", blanks included, so the line must come from
  // keyLine or contain that text; otherwise find gives npos and replace throws. onSource(6, ...)
  // yields a line of row B7.
  return line.replace(line.find(" src=4 "), 7, " src=" + std::to_string(src) + " ");
}

struct FindingCase {
  // Names the case in failure messages, through the PrintTo for this type.
  const char* kind;
  std::string line;
  Severity severity;
  // The row as the editor names it: "B5", "B2 shifted" or "axis 3". It is empty when the finding
  // has no row to give, as for an unknown line kind.
  const char* row;
  const char* what;  // found in the finding's text
  const char* hint;  // found in the finding's hint
  size_t count = 1;  // findings of the line; the first is the one of its kind
};

// What the translator makes of 29 lower-case letters.
std::string twentyNineLetters() {
  // Runs from 'a' over 29 codes and uses a again for the three past z, so each one is a known key.
  // One letter gives the seven bytes of "a REL a", and two blanks join the pairs: 29 * 7 + 28 * 2
  // = 259 bytes, the number the case expects. The 58 key events are over the limit of 16 too, and
  // the case counts two findings.
  std::string code;
  for (char c = 'a'; c < 'a' + 29; ++c) {
    const char key = c <= 'z' ? c : 'a';
    code += std::string(code.empty() ? "" : "  ") + key + " REL " + key;
  }
  return code;
}

// Each entry is one faulty line with the parts of the text and hint that must appear. The row
// follows from src or axis: src=1 with the shift flag is "B2 shifted", axis=3 is "axis 3". In
// abcdefgH, seven letters make 14 events and the capital adds four (leftshift, h and their two
// releases), so 18 stand against the limit of 16.
const FindingCase kFindings[] = {
    {"a digit", keyLine("1 REL 1"), Severity::Refused, "B5", "no key 1", "[num1]"},
    {"a minus", keyLine("- REL -"), Severity::Refused, "B5", "no key -", "[minus]"},
    {"an equal sign", keyLine("= REL ="), Severity::Refused, "B5", "no key =", "[equal]"},
    {"shifted punctuation", keyLine("! REL !"), Severity::Refused, "B5", "no key !",
     "[leftshift][num1]"},
    {"a name in capitals", keyLine("F1 REL F1"), Severity::Refused, "B5", "no key F1", "[f1]"},
    {"a misspelt name", keyLine("ecs REL ecs"), Severity::Refused, "B5", "no key ecs", "legend"},
    {"a non-ASCII letter", keyLine("\xc3\xa9 REL \xc3\xa9"), Severity::Refused, "B5",
     "no key for \xc3\xa9", "US keyboard"},
    {"a \" in the sequence", keyLine("\" REL \""), Severity::Refused, "B5", "ends joymap's string",
     "[leftshift]'"},
    {"REL at the end", keyLine("a REL"), Severity::Note, "B5", "releases nothing", "leave it out"},
    {"a modifier left held", keyLine("leftctrl c REL c"), Severity::Lost, "B5",
     "leftctrl stays held", "REL leftctrl"},
    {"a release before its press", keyLine("REL a  b REL b"), Severity::Lost, "B5",
     "REL a releases a key the sequence has not pressed", "press it first"},
    {"a code over 255 bytes: 29 letters", keyLine(twentyNineLetters()), Severity::Refused, "B5",
     "has 259 bytes", "two buttons", 2},
    {"over 16 events: abcdefgH",
     keyLine("a REL a  b REL b  c REL c  d REL d  e REL e  f REL f  g REL g   leftshift h REL h "
             "REL leftshift"),
     Severity::Lost, "B5", "plays 18 key events", "two buttons"},
    {"an empty code", keyLine(""), Severity::Lost, "B5", "types nothing", "translate"},
    {"bare flags=shift",
     "button " + kId + " src=1 flags=shift  target=kbd button=\"f1 REL f1\"" + kTail,
     Severity::Refused, "B2 shifted", "reads shift as a keyword", "flags=\"shift\""},
    {"a capitalised field name", "axis " + kId + " SRC=0 target=joyaxis axis=3", Severity::Refused,
     "axis 3", "no field SRC", "lower case: src="},
    {"src=none", "axis " + kId + " src=none target=joyaxis axis=3", Severity::Refused, "axis 3",
     "src=none", "source axis"},
    {"the no-joystick placeholder",
     "axis empty:vendor=0x0000 product=0x000 src=0 target=joyaxis axis=0", Severity::Refused,
     "axis 0", "names no joystick", "attach"},
    {"a capital X in a hex number", "axis vendor=0X1234 product=0x0001 src=0 target=joyaxis axis=0",
     Severity::Refused, "axis 0", "vendor=0X1234: joymap takes a number", "lower-case x"},
    {"an unknown line kind", "buton " + kId + " src=0 target=joybtn button=0", Severity::Refused,
     "", "no line that begins with \"buton\"", "comment"},
    {"a word without a value", "axis " + kId + " src=0 target joyaxis", Severity::Refused, "",
     "\"target\" stands without a value", "name=value"},
    {"a # glued to a word", "button " + kId + " src=2 target=kbd button=a#x", Severity::Refused,
     "B3", "no \"#\" right after a word", "blank before the #"},
    {"an unclosed string", "button " + kId + " src=2 target=kbd button=\"a REL a",
     Severity::Refused, "B3", "not closed", "same line"},
};

// Prints the kind alone; googletest would otherwise have no readable form for the struct and would
// show its bytes.
void PrintTo(const FindingCase& c, std::ostream* os) { *os << c.kind; }

// Needs no state of its own; it is there to give TEST_P the case as its parameter.
class MapCheckFinds : public ::testing::TestWithParam<FindingCase> {};

TEST_P(MapCheckFinds, TheLineAndItsRow) {
  const FindingCase& c = GetParam();
  const std::string map = "# a comment\n" + c.line + "\n";
  const std::vector<MapFinding> found = checkMap(map);
  // The count is exact, so an extra finding fails as a missing one does, and ASSERT keeps found[0]
  // from being read when there is none.
  ASSERT_EQ(found.size(), c.count) << c.line;
  EXPECT_EQ(found[0].line, 2);
  EXPECT_EQ(found[0].row, c.row);
  EXPECT_EQ(found[0].severity, c.severity);
  // Only a part of the text is compared; the full wording is pinned by describeFinding in other
  // tests.
  EXPECT_NE(found[0].what.find(c.what), std::string::npos) << found[0].what;
  EXPECT_NE(found[0].hint.find(c.hint), std::string::npos) << found[0].hint;
}

// Makes one test of each entry, numbered by its index in the table, so a single case can be run
// alone through the test filter.
INSTANTIATE_TEST_SUITE_P(Kinds, MapCheckFinds, ::testing::ValuesIn(kFindings));

// The example map with its shift line in the quoted form, shifted copies of its axis lines
// (flags="invert,shift" among them), a raw numeric key code and every key name of joymap's in
// one string each: nothing asks, and the notes tell of the shift button and the raw code.
TEST(MapCheck, LinesJoymapRunsAskNothing) {
  // Line numbers matter below: the shift line is the tenth and the raw code 30 the thirteenth.
  // Axis 2 has a shifted copy on its own source, src=6, but axis 17 reads src=7 unshifted and
  // src=1 shifted. That still raises nothing, so a copy counts by its target axis. The last line
  // holds blanks and a tab and must not be taken for a map line.
  const std::string clean =
      "# NOTE: if axes/buttons are undefined, first device is used .. \"Flight Stick\":\n"
      "axis " +
      kId + " src=0 target=joyaxis axis=0  #   X axis \"Flight Stick\":|" + kId +
      "\n"
      "axis " +
      kId +
      " src=0 target=joyaxis axis=0  flags=\"shift\" #   X axis\n"
      "axis " +
      kId +
      " src=6 target=joyaxis axis=2 deadzone=20 flags=invert #   X axis\n"
      "axis " +
      kId +
      " src=6 target=joyaxis axis=2 deadzone=20 flags=\"invert,shift\" #\n"
      "axis " +
      kId +
      " src=7 target=joyaxis axis=17 deadzone=0x10\n"
      "axis " +
      kId +
      " src=1 target=joyaxis axis=17 flags=\"shift\"\n"
      "button " +
      kId +
      " src=0  target=joybtn button=0 # \"\"\"Flight Stick\":|\n"
      "button " +
      kId +
      " src=1  target=kbd button=\"f1 REL f1\" #\"Flight Stick\":|[f1]\n"
      "shift " +
      kId +
      " src=2  target=joybtn button=2 # \"\"\"Flight Stick\":|\n"
      "button " +
      kId +
      " src=3  target=kbd button=\"leftshift h REL h REL leftshift   i REL i\"\n"
      "button " +
      kId +
      " src=1 flags=\"shift\"  target=kbd button=\"leftctrl c REL c  REL "
      "leftctrl\" #\"Flight Stick\":|[leftctrl]c\n"
      "button " +
      kId +
      " src=5 target=kbd button=30\n"
      "   \t\n";
  const std::vector<MapFinding> found = checkMap(clean);
  // The message after << is built only when the comparison fails, and then there is at least one
  // finding to describe.
  EXPECT_EQ(findingsToAsk(found), std::vector<MapFinding>{}) << describeFinding(found[0]);
  // The two that remain are notes: checkMap returns them, and findingsToAsk leaves them out.
  ASSERT_EQ(found.size(), 2u);
  // Source 2 is row B3. The full sentence fixes the form "line, row: what; hint" that
  // describeFinding gives to a finding with a place in a map.
  EXPECT_EQ(describeFinding(found[0]),
            "line 10, B3: the game never sees the shift button: joymap keeps it to switch the "
            "layer; nothing to do, if that is meant");
  EXPECT_EQ(found[1].line, 13);
  EXPECT_NE(found[1].what.find("key code 30, the key a"), std::string::npos) << found[1].what;
}

// Takes the key names in groups and expects silence for each group; then gives eight words that
// are not key names and expects some finding for each of them.
TEST(MapCheck, EveryKeyNameIsKnownAndNoOther) {
  // The words are parted by single blanks, which the loop relies on: two in a row would give an
  // empty name and raise the count.
  const std::string names =
      "esc num1 num2 num3 num4 num5 num6 num7 num8 num9 num0 minus equal backspace tab q w e r t "
      "y u i o p [ ] enter leftctrl a s d f g h j k l ; ' ` leftshift \\ z x c v b n m , . / "
      "rightshift kpstar leftalt space capslock f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 numlock "
      "scrolllock kp7 kp8 kp9 kpminus kp4 kp5 kp6 kpplus kp1 kp2 kp3 kp0 kpdot f11 f12 kpenter "
      "rightctrl kpslash sysrq rightalt home up pgup left right end down pgdn insert delete pause "
      "leftmeta rightmeta";
  size_t words = 0;
  std::string chunk;
  for (size_t at = 0, end; at < names.size(); at = end + 1) {
    // find gives npos for the last word, and min turns that into the end of the text. The step at
    // = end + 1 then passes the end and stops the loop.
    end = std::min(names.find(' ', at), names.size());
    const std::string name = names.substr(at, end - at);
    chunk += name + " REL " + name + "  ";
    // Eight keys pressed and released are 16 events, the most joymap plays.
    if (++words % 8 == 0 || end == names.size()) {
      // Takes away one of the two blanks behind the last pair. The one left over is accepted,
      // while two are not: kVerdicts lists "a  " as refused for blanks at its end.
      chunk.pop_back();
      EXPECT_EQ(checkKeyCode(chunk), std::vector<MapFinding>{}) << chunk;
      chunk.clear();
    }
  }
  // 103 names are twelve groups of eight and a last one of seven, which is checked because the
  // condition above also holds at the end of the text. The count guards against names lost from
  // the list.
  EXPECT_EQ(words, 103u);
  for (const char* other : {"Esc", "kp", "num10", "leftsuper", "REL", "0x1e", "30", "shift"}) {
    const auto found = checkKeyCode(std::string("a ") + other);
    EXPECT_FALSE(found.empty()) << other;
  }
}

TEST(MapCheck, AxesWithoutShiftedCopiesStopWhileShiftIsHeld) {
  const std::string map = "axis " + kId + " src=0 target=joyaxis axis=0\n" + "axis " + kId +
                          " src=1 target=joyaxis axis=1\n" + "axis " + kId +
                          " src=1 target=joyaxis axis=1 flags=\"shift\"\n" + "shift " + kId +
                          " src=2  target=joybtn button=2\n";
  // Notes are left out first, since the shift line may draw one of its own.
  const auto found = findingsToAsk(checkMap(map));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, 1);
  EXPECT_EQ(found[0].row, "axis 0");
  EXPECT_NE(found[0].what.find("stops while the shift button is held"), std::string::npos);
  // Without a shift button nothing is held, and the shifted line never fires.
  const auto unshifted = checkMap(map.substr(0, map.rfind("shift ")));
  ASSERT_EQ(unshifted.size(), 1u);
  EXPECT_EQ(unshifted[0].line, 3);
  EXPECT_NE(unshifted[0].what.find("no shift line"), std::string::npos);
}

// A finding names the editor row by the number as joymap reads it: a leading 0 is no octal.
TEST(MapCheck, RowsAreNamedByTheNumbersJoymapReads) {
  // "010" is read as ten, so the row is B11; an octal reading would give eight and B9. "0x10" is
  // sixteen and gives B17. The first element spells out std::pair so that the type of the list can
  // be deduced. The key string "1" is there to draw a finding whose row can be read.
  for (const auto& [src, row] : {std::pair{"010", "B11"}, {"0x10", "B17"}, {"7", "B8"}}) {
    const auto found = checkMap("button " + kId + " src=" + src + " target=kbd button=\"1\"\n");
    ASSERT_FALSE(found.empty()) << src;
    EXPECT_EQ(found[0].row, row) << src;
  }
}

// joymap's loader keeps 1,024 axis lines and 1,024 button entries, and checks neither: past the
// axes it crashes, past the buttons it writes over the axes. A one-key line without press or
// release flags takes two button entries.
TEST(MapCheck, TheLoadersTablesOfAxesAndButtonsHoldTheirLimitAndNoMore) {
  // `count` lines of a kind, each on a stick of its own, so that no line takes another's source.
  const auto lines = [](int count, const std::string& kind, const std::string& rest) {
    std::string map;
    for (int i = 1; i <= count; ++i) {
      // The line number doubles as the product number, so each line has a stick of its own. On one
      // shared stick the earlier lines would be reported as dead and hide what is tested.
      map += kind + " vendor=0x1234 product=" + std::to_string(i) + " " + rest + "\n";
    }
    return map;
  };
  const std::string axis = "src=0 target=joyaxis axis=0";
  // One bare key without press or release flag, the form that fills two entries of the button
  // table.
  const std::string oneKey = "src=1 target=kbd button=a";
  // Exactly at the limit there is no finding; the next line, number 1025, is the first to be
  // reported, and it carries the finding itself.
  EXPECT_EQ(checkMap(lines(1024, "axis", axis)), std::vector<MapFinding>{});
  auto found = checkMap(lines(1025, "axis", axis));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].severity, Severity::Refused);
  EXPECT_EQ(found[0].line, 1025);
  EXPECT_NE(found[0].what.find("more than 1024 axis lines"), std::string::npos) << found[0].what;

  EXPECT_EQ(findingsToAsk(checkMap(lines(512, "button", oneKey))), std::vector<MapFinding>{});
  found = findingsToAsk(checkMap(lines(513, "button", oneKey)));
  ASSERT_EQ(found.size(), 1u);
  // Too many buttons count as Lost and too many axes as Refused, in keeping with the two outcomes
  // described above this test.
  EXPECT_EQ(found[0].severity, Severity::Lost);
  EXPECT_EQ(found[0].line, 513);
  EXPECT_NE(found[0].what.find("1024 entries of joymap's table"), std::string::npos);
  // Lines with a press flag take one entry each, as shift lines do.
  const auto tableFindings = [](const std::vector<MapFinding>& all) {
    // Counts by text, because lines of this kind can have other findings as well: a key with a
    // press flag alone stays held. An empty list would be the wrong thing to expect.
    return std::count_if(all.begin(), all.end(), [](const MapFinding& f) {
      return f.what.find("joymap's table") != std::string::npos;
    });
  };
  // With one entry a line, 1024 lines still fit, twice as many as without the flag.
  EXPECT_EQ(tableFindings(checkMap(lines(1024, "button", oneKey + " flags=press"))), 0);
  EXPECT_EQ(tableFindings(checkMap(lines(1025, "shift", "src=1"))), 1);
}

TEST(MapCheck, MostSeriousFirstThenByLine) {
  // The third line is moved to source 6 to keep it apart from the first two, which share source 4.
  const std::string map = keyLine("") + "\n" + keyLine("1 REL 1") + "\n" +
                          onSource(6, keyLine("leftctrl c REL c")) + "\n" + "axis " + kId +
                          " src=none target=joyaxis axis=3\n";
  const auto found = checkMap(map);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].line, 2);
  EXPECT_EQ(found[1].line, 4);
  EXPECT_EQ(found[2].line, 1);
  EXPECT_EQ(found[3].line, 3);
  EXPECT_EQ(describeFinding(found[0]), "line 2, B5: joymap has no key 1; type [num1] for it");

  // The second argument limits how many findings are written out. With 3, both refused ones and
  // the first lost one appear, and the fourth is told only as "... and 1 more".
  const std::vector<std::string> report = findingsReport(found, 3);
  // Findings stand under a heading for their severity, indented by two blanks, with an empty line
  // between the groups. The closing count is not indented.
  const std::vector<std::string> expected = {
      "joymap refuses the whole map for:",
      "  " + describeFinding(found[0]),
      "  " + describeFinding(found[1]),
      "",
      "joymap runs the map, but:",
      "  " + describeFinding(found[2]),
      "... and 1 more",
  };
  EXPECT_EQ(report, expected);
}

// checkKeyCode looks at one code without a map around it, as for a single field of the window.
TEST(MapCheck, ACodeFieldAlone) {
  // An empty field, or one of blanks alone, has nothing to report here, though the same code in a
  // map line is a finding: "" types nothing and " " is refused.
  EXPECT_TRUE(checkKeyCode("").empty());
  EXPECT_TRUE(checkKeyCode("   ").empty());
  EXPECT_TRUE(checkKeyCode("leftctrl c REL c  REL leftctrl").empty());
  // Two kinds of fault in one code, a digit and a quote. Both uses of each are reported together,
  // so there are two findings and not four.
  const auto found = checkKeyCode("1 REL 1  \" REL \"");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].line, 0);
  EXPECT_EQ(found[0].row, "");
  EXPECT_EQ(describeFinding(found[1]), "joymap has no key 1; type [num1] for it");
}

// joymap's token buffer holds 255 bytes: a code of exactly that length loads, one more does
// not. Sixteen events of a long key name, spread by inner blanks, which joymap skips.
TEST(MapCheck, ACodeOfTheLongestLengthJoymapReadsIsFine) {
  // Ten letters, " REL " and ten letters again make 25 bytes. Eight such pairs are 16 events, just
  // within the other limit, so length alone decides here.
  const std::string pair = "scrolllock REL scrolllock";
  auto codeOf = [&](size_t bytes) {
    std::string rest;
    for (int i = 1; i < 8; ++i) rest += "  " + pair;
    // The padding goes behind the first pair, not at the end, where blanks would be a finding of
    // their own. For 255 bytes the seven other pairs take 7 * 27 = 189, which leaves 255 - 25 -
    // 189 = 41 blanks. bytes must be at least 214, or the unsigned subtraction wraps.
    return pair + std::string(bytes - pair.size() - rest.size(), ' ') + rest;
  };
  // Checks the helper itself first, since a wrong length would make the limit tests below prove
  // nothing.
  ASSERT_EQ(codeOf(255).size(), 255u);
  EXPECT_TRUE(checkKeyCode(codeOf(255)).empty());
  // The same code within a map line: the limit applies to the code alone, not to the line, which
  // is longer than 255 bytes.
  EXPECT_TRUE(checkMap(keyLine(codeOf(255)) + "\n").empty());
  const auto over = checkKeyCode(codeOf(256));
  // One byte more gives one finding and no second one for the events.
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0].severity, Severity::Refused);
  EXPECT_NE(over[0].what.find("256 bytes"), std::string::npos) << over[0].what;
}

// joymap's own verdict on maps of one line (two where marked), measured by running joymap's
// loader on each: a map it refuses, one it runs but not as written (or runs over one of its
// limits), one it runs as written. V stands for a stick's vendor= and product=.
enum Verdict { Fine, Lost, Refused };

struct VerdictCase {
  // V stands for the stick and is replaced before the check runs. The closing line end is added
  // there as well, so entries do not carry it.
  const char* map;
  Verdict joymap;
  // Empty for maps that run as written. There the text is not looked at, because such a map may
  // have notes or no finding at all.
  const char* said;  // in the first finding of the map's worst kind
};

// The remark behind an entry tells what the loader did, which is finer than the verdict. A map
// that is accepted but plays wrongly, crashes or exceeds a limit counts as Lost, and one that
// makes the loader hang counts as Refused. Several entries differ in one detail to show where a
// rule ends: button=1 runs, button="1 REL 1" is refused; 3#comment runs, a#comment is refused;
// flags="" is refused, while two flags parted by a comma or semicolon are read.
const VerdictCase kVerdicts[] = {
    // axis lines
    {"axis V src=0 target=joyaxis axis=0", Fine, ""},  // accepted
    {"axis V src=0 target=joyaxis axis=0 device=8", Lost,
     "device=8 is past joymap's virtual joysticks"},  // crashes
    {"axis V src=0 target=joyaxis axis=0 deadzone=-100", Lost,
     "a negative deadzone pushes the axis"},  // accepted
    {"axis V src=0 target=joyaxis axis=0 deadzone=020 flags=invert #   X axis", Fine,
     ""},  // accepted
    {"axis V src=0 target=joyaxis axis=0 deadzone=+5", Refused,
     "joymap allows no \"+\" here"},                                     // refused
    {"axis V src=0 target=joyaxis axis=0 deadzone=0x10", Fine, ""},      // accepted
    {"axis V src=0 target=kbd plus=a minus=b", Fine, ""},                // accepted
    {"axis V src=0 target=kbd plus=a minus=b flags=trinary", Fine, ""},  // accepted
    {"axis V src=0 target=kbd plus=a axis=1", Refused,
     "axis= with button=, plus= or minus="},                  // refused
    {"axis V src=0 target=joybtn plus=1 minus=2", Fine, ""},  // accepted
    {"axis V src=0 target=joybtn plus=\"a\"", Refused,
     "plus=a: a joystick target takes a"},                                           // refused
    {"axis V src=0 target=mouse axis=0 speed=100", Fine, ""},                        // accepted
    {"axis V src=0 target=joyaxis axis=0 min=0 max=255", Fine, ""},                  // accepted
    {"axis V src=64 target=joyaxis axis=0", Lost, "joymap never sees axis src=64"},  // accepted
    {"axis V src=none target=joyaxis axis=0", Refused,
     "src=none: joymap takes a number here"},  // refused
    {"axis empty:vendor=0x1234 product=0x0001 src=0 target=joyaxis axis=0", Refused,
     "it names no joystick (empty: is"},  // refused
    {"axis V src=0 target=joyaxis axis=0 flags=invert,shift", Lost,
     "the map has no shift line,"},  // accepted
    {"axis V src=0 target=joyaxis axis=0 flags=shift,invert", Lost,
     "the map has no shift line,"},  // accepted
    {"axis V src=0 target=joyaxis axis=0 flags=invert;shift", Lost,
     "the map has no shift line,"},                                                    // accepted
    {"axis vendor=\"0x054c\" product=0x0001 src=0 target=joyaxis axis=0", Fine, ""},   // accepted
    {"axis V src=\"4\" target=joyaxis axis=0", Fine, ""},                              // accepted
    {"axis V src=0 target=joyaxis axis=0 deadzone=\"20\"", Fine, ""},                  // accepted
    {"axis V src=0 target=kbd plus=\"zz\" minus=b", Refused, "joymap has no key zz"},  // refused
    {"axis V src=0 target=kbd plus=a minus=\"a b c d e f g h i j k l m n o p q r\"", Lost,
     "it plays 18 key events"},                                                      // over a limit
    {"axis V src=-1 target=joyaxis axis=0", Lost, "joymap never sees axis src=-1"},  // accepted
    {"axis V src=99 target=joyaxis axis=0", Lost, "joymap never sees axis src=99"},  // accepted
    {"axis V src=1 target=kbd axis=3", Fine, ""},                                    // accepted
    {"axis V src=0 target=joyaxis axis=0 flags=\"binary\"", Fine, ""},               // accepted
    {"axis V src=256 target=joyaxis axis=0", Fine, ""},                              // accepted
    {"axis V src=0 target=joyaxis axis=0 deadzone=32767", Lost,
     "a deadzone of the whole range"},                            // accepted
    {"axis V src=0 target=joyaxis axis=0 target=kbd", Fine, ""},  // accepted
    {"axis V src=0 target=\"joyaxis\" axis=0", Fine, ""},         // accepted
    // button lines
    {"button V src=1 target=kbd button=\"f1 REL f1\"", Fine, ""},  // accepted
    {"button V src=1 flags=shift  target=kbd button=\"leftctrl c REL c  REL leftctrl\"", Refused,
     "flags=shift: joymap reads shift as a"},  // refused
    {"button V src=1 flags=\"shift\" target=kbd button=a", Lost,
     "the map has no shift line,"},  // accepted
    {"button V src=1 flags=shift,press target=kbd button=a", Lost,
     "a stays held after the sequence"},  // accepted
    {"button V src=1 flags=\"shift,press,autorelease\" target=kbd button=a", Refused,
     "flags=shift,press,autorelease: joymap reads two flags at"},  // refused
    {"button V src=1 flags=press, target=kbd button=a", Refused,
     "flags=press,: an empty flag"},                                                     // refused
    {"button V SRC=1 target=kbd button=a", Refused, "joymap knows no field SRC"},        // refused
    {"button V src=1 target=kbd button=A", Refused, "joymap has no key A"},              // refused
    {"button V src=1 target=kbd button=\"a rel a\"", Refused, "joymap has no key rel"},  // refused
    {"button vendor=0X1234 product=0x0001 src=1 target=kbd button=a", Refused,
     "vendor=0X1234: joymap takes a number here"},                                   // refused
    {"button vendor=\"0x1234\" product=\"1\" src=1 target=kbd button=a", Fine, ""},  // accepted
    {"button id=0 src=1 target=kbd button=a", Lost,
     "joymap does not choose the stick"},  // accepted
    {"button vendor=0x1234 src=1 target=kbd button=a", Refused,
     "the line names vendor= or product="},                                             // refused
    {"button V src=1 target=kbd", Lost, "the line does nothing: it has"},               // accepted
    {"button V src=1 target=kbd button=30", Fine, ""},                                  // accepted
    {"button V src=1 target=kbd button=1", Fine, ""},                                   // accepted
    {"button V src=1 target=kbd button=\"1 REL 1\"", Refused, "joymap has no key 1"},   // refused
    {"button V src=1 target=kbd button=0x1e", Refused, "joymap has no key 0x1e"},       // refused
    {"button V src=1 target=kbd button=\"\"", Lost, "types nothing"},                   // accepted
    {"button V src=1 target=kbd button=\"a  \"", Refused, "blanks at the end of the"},  // refused
    {"button V src=1 target=kbd button=\"leftshift a\"", Lost,
     "leftshift, a stay held after the"},  // accepted
    {"button V src=1 target=kbd button=\"a b c d e f g h i j k l m n o p q\"", Lost,
     "it plays 17 key events"},  // over a limit
    {"button V src=1 target=kbd button=\"a b c d e f g h i j k l m n o p REL a REL b REL c REL d "
     "REL e REL f REL g REL h REL i REL j REL k REL l REL m REL n REL o REL p\"",
     Lost, "it plays 32 key events"},  // over a limit
    {"button V src=1 target=kbd button=\"\\ ' ` [ ] ; , . /\"", Lost,
     "\\, ', `, [, ], "},                                         // accepted
    {"button V src=1 target=kbd button=\"a\nREL a\"", Fine, ""},  // accepted
    {"button V src=1 target=joybtn button=3", Fine, ""},          // accepted
    {"button V src=1 target=joybtn button=\"a\"", Refused,
     "button=a: a joystick target takes a"},  // refused
    {"button V src=1 target=joybtn button=3 device=8", Lost,
     "device=8 is past joymap's virtual joysticks"},  // accepted
    {"button V src=1 target=joybtn button=3 device=-1", Lost,
     "device=-1 is no virtual joystick joymap"},                      // accepted
    {"button V src=1 target=joyaxis axis=2 flags=invert", Fine, ""},  // accepted
    {"button V src=1 target=mouse button=0", Fine, ""},               // accepted
    {"button V src=1 target=joystick button=1", Refused,
     "target=joystick: joymap reads joystick as a"},                      // refused
    {"button V src=1 target=kbd button=a deadzone=abc min=x", Fine, ""},  // accepted
    {"button V src=1 target=kbd button=a speed=abc", Refused,
     "speed=abc: joymap takes a number here"},                                           // refused
    {"button V src=1 target=kbd button=a foo=1", Refused, "joymap knows no field foo"},  // refused
    {"button V src=1 target=kbd button=a # comment \"x\" | y", Fine, ""},                // accepted
    {"button V src=1 target=kbd button=a#comment", Refused,
     "joymap allows no \"#\" right after"},                                              // refused
    {"button V src=1 target=joybtn button=3#comment", Fine, ""},                         // accepted
    {"button  V src = 1 target =kbd\tbutton= a", Fine, ""},                              // accepted
    {"button V src=-1 target=kbd button=a", Fine, ""},                                   // accepted
    {"button V src=480 target=kbd button=a", Lost, "joymap never sees button src=480"},  // accepted
    {"button V src=99999999999 target=kbd button=a", Fine, ""},                          // accepted
    {"button V src=1 src=2 target=kbd button=a", Fine, ""},                              // accepted
    {"button V src=_1 target=kbd button=a", Refused, "joymap's loader hangs on a word"},  // hangs
    {"button V src=1 target=kbd button=a extra", Refused,
     "\"extra\" stands without a value"},                                              // refused
    {"button V src=1 target=kbd button=\"a", Refused, "a string that is not closed"},  // refused
    {"button V src=\nshift V src=2", Refused, "src=shift: joymap reads shift as a"},   // refused
    {"button V src=1 target=kbd_x button=a", Refused, "joymap allows _ in a field"},   // refused
    {"button V src=1 target=kbd button=\"a REL a\" flags=release", Fine, ""},          // accepted
    {"button V src=1 target=kbd button=a flags=press,autorelease", Fine, ""},          // accepted
    {"button V src=1 target=kbd button=\"REL\"", Lost, "types nothing"},               // accepted
    {"button V src=1 target=kbd button=a flags=bogus", Refused,
     "joymap knows no flag bogus"},                                                 // refused
    {"button V src=1 target=Kbd button=a", Refused, "joymap knows no target Kbd"},  // refused
    {"button V target=kbd button=a", Refused, "the line has no src="},              // refused
    {"button V src=1 button=a", Refused, "the line has no target="},                // refused
    {"button V src=1 target=kbd button=a device=9", Fine, ""},                      // accepted
    {"button V src=1 target=kbd button=F1", Refused, "joymap has no key F1"},       // refused
    {"button V src=1 target=kbd button=left_ctrl", Refused,
     "joymap allows _ in a field"},                                               // refused
    {"button V src=1 target=joybtn button=-1", Refused, "joymap has no key -1"},  // refused
    {"button V src=1 target=kbd button=\"leftctrl c REL c\"", Lost,
     "leftctrl stays held after the sequence"},  // accepted
    {"button V src=1 target=kbd button=\"REL a\"", Lost,
     "REL a first releases the key,"},                                                  // accepted
    {"button V src=1 target=kbd button=\" \"", Refused, "a key code of blanks alone"},  // refused
    {"button V src=1 target=kbd button=a\r", Fine, ""},                                 // accepted
    {"button V src=1 target=kbd button=a ", Fine, ""},                                  // accepted
    {"button V src=1 target=kbd button=\"a\" extra=\"x", Refused,
     "joymap knows no field extra"},                            // refused
    {"button V src=1 target=\"joystick\" button=3", Fine, ""},  // accepted
    {"button V src=1 target=\"joystick\" button=a", Refused,
     "button=a: a joystick target takes a"},             // refused
    {"button V src=1 target=mouse button=a", Fine, ""},  // accepted
    {"button V src=1 target=kbd axis=3", Fine, ""},      // accepted
    // axis= of a button line is its key string but on a joystick target
    {"button V src=1 target=kbd axis=x", Fine, ""},                                      // accepted
    {"button V src=1 target=mouse axis=\"x REL x\"", Fine, ""},                          // accepted
    {"button V src=1 target=kbd axis=foo", Refused, "joymap has no key foo"},            // refused
    {"button V src=1 target=joyaxis axis=x", Refused, "axis=x: joymap takes a number"},  // refused
    {"button V src=1 target=joybtn axis=\"REL a\"", Fine, ""},                           // accepted
    {"button V src=1 target=joybtn button=a", Refused,
     "button=a: a joystick target takes a number"},            // refused
    {"button V src=1 target=kbd button=\"a REL\"", Fine, ""},  // accepted
    {"button V src=1 target=kbd button=\"REL REL a\"", Lost,
     "REL a first releases the key,"},  // accepted
    {"button V src=1 target=kbd plus=a", Lost,
     "without button= joymap plays the keys"},  // accepted
    {"button V src=1 target=kbd button=a flags=\"\"", Refused, "flags=: an empty flag"},  // refused
    {"button V src=1 target=kbd button=a flags=shift;press", Lost,
     "a stays held after the sequence"},  // accepted
    {"button V src=1 target=kbd button=a flags=\"Shift\"", Refused,
     "joymap knows no flag Shift"},  // refused
    {"button V src=1 target=kbd button=a\x80", Refused,
     "joymap allows no byte other than ASCII"},                                        // refused
    {"button V src=1 target=kbd button=a=", Refused, "button= has no value"},          // refused
    {"button V src=1 target=kbd button=a,b", Refused, "joymap has no key a,b"},        // refused
    {"button V src=1 target=kbd button=5x", Refused, "joymap has no key 5x"},          // refused
    {"button V src=1.5 target=kbd button=a", Refused, "joymap allows no \".\" here"},  // refused
    {"button V src=1 target=kbd button=\"a\tb\"", Lost, "a, b stay held after the"},   // accepted
    {"button V src=1 target=kbd button=\"a b c d e f g h i j k l m n o p\"", Lost,
     "a, b, c, d, e, f,"},                                                      // accepted
    {"button vendor=-0x1 product=0x0001 src=1 target=kbd button=a", Fine, ""},  // accepted
    // shift lines
    {"shift V src=2 button V src=1 target=kbd button=a", Refused,
     "a second button on the line"},  // refused
    {"shift V src=2", Fine, ""},      // accepted
    {"shift V src=2  target=kbd button=\"zzz\" flags=bogus,x", Lost,
     "joymap ignores the target of a"},                    // accepted
    {"shift V", Refused, "\"V\" stands without a value"},  // refused
    // joystick and joysticks lines
    {"joystick device=0 axes=6 buttons=12", Fine, ""},                     // accepted
    {"joystick axes=3", Refused, "the line has no device="},               // refused
    {"joysticks 2", Fine, ""},                                             // accepted
    {"joysticks 9", Refused, "joysticks 9: joymap makes 0 to"},            // refused
    {"joysticks -1", Refused, "joysticks -1: joymap makes 0 to"},          // refused
    {"joysticks 2 3", Refused, "joymap's loader hangs on a second"},       // hangs
    {"joysticks \"2\"", Refused, "joysticks \"2\": joymap takes a bare"},  // refused
    // script lines
    {"script V device=1", Fine, ""},                                                // accepted
    {"script \"whatever.js\"", Refused, "\"whatever.js\" stands without a value"},  // refused
    // include and code lines (no file of that name is there)
    {"include \"nofile.map\"", Refused, "joymap finds no file nofile.map to"},   // refused
    {"include inc.map", Refused, "joymap's loader hangs on an include"},         // hangs
    {"code \"nofile.code\"", Refused, "joymap finds no code file nofile.code"},  // refused
    // other line starts, and maps of more than one line
    {"Button V src=1 target=kbd button=a", Refused, "joymap knows no line that begins"},  // refused
    {"vendor=1 product=1 src=1 target=kbd button=a", Refused,
     "joymap knows no line that begins"},   // refused
    {"# only a comment\n   \n", Fine, ""},  // accepted
    {"button V src=1 target=kbd button=a\nbutton V src=1 target=kbd button=b", Lost,
     "the line is dead: line 2"},  // accepted
    {"axis V src=0 target=joyaxis axis=0\naxis V src=0 target=joyaxis axis=1", Lost,
     "the line is dead: line 2"},  // accepted
    {"button V src=1 target=kbd button=a\nbutton V src=2 target=kbd button=b flags=\"shift\"", Lost,
     "the map has no shift line,"},  // accepted
};

// The map's verdict as the check gives it: the worst kind of finding that asks.
Verdict verdictOf(const std::vector<MapFinding>& findings) {
  // Starts at Fine, so an empty list or one with notes alone gives Fine.
  Verdict worst = Fine;
  for (const MapFinding& f : findings) {
    if (f.severity == Severity::Refused) worst = Refused;
    // Lost raises the verdict only from Fine; once something is refused, a later Lost finding
    // cannot lower it. The result does not depend on the order of the findings.
    if (f.severity == Severity::Lost && worst == Fine) worst = Lost;
  }
  return worst;
}

TEST(MapCheck, AgreesWithJoymapOnEveryLineKind) {
  MapCheckContext context;
  // Says that no file exists, so the include and code lines of the table get their missing file
  // without touching the disk.
  context.fileExists = [](const std::string&) { return false; };
  for (const VerdictCase& c : kVerdicts) {
    std::string map = c.map;
    // Replaces the letter and keeps the blank behind it. The loop ends because kId holds no
    // capital V, and it also serves maps with several lines. The entry "shift V" ends right after
    // the letter, so it finds no match there, stays as written and is reported as a word without a
    // value.
    for (size_t at; (at = map.find("V ")) != std::string::npos;) map.replace(at, 1, kId);
    map += "\n";
    // Shows the map after the replacement, which is the text checkMap was given.
    SCOPED_TRACE(map);
    const std::vector<MapFinding> found = checkMap(map, context);
    EXPECT_EQ(verdictOf(found), c.joymap) << (found.empty() ? "" : describeFinding(found[0]));
    if (c.joymap != Fine) {
      // Stops the loop at the first map that should have a finding and has none, since the next
      // line reads found[0].
      ASSERT_FALSE(found.empty());
      // Relies on the order of checkMap, most serious first: found[0] belongs to the kind that set
      // the verdict, even if the map has lesser findings too.
      EXPECT_NE(found[0].what.find(c.said), std::string::npos) << found[0].what;
    }
  }
}

// Lines that lose to a later line on the same source are named with the line that wins; a line
// in the other layer, or one whose release entry survives, is not dead.
TEST(MapCheck, DeadLinesNameTheLineThatWins) {
  const std::string map = "axis " + kId + " src=2 target=joyaxis axis=0\n" + "axis " + kId +
                          " src=2 target=joyaxis axis=3\n" + onSource(1, keyLine("a")) + "\n" +
                          onSource(1, keyLine("b REL b  c REL c")) + "\n" +
                          onSource(7, keyLine("a REL a")) + "\n" + onSource(7, keyLine("b REL b")) +
                          "\n";
  const auto found = checkMap(map);
  ASSERT_EQ(found.size(), 2u) << describeFinding(found[0]);
  EXPECT_EQ(describeFinding(found[0]),
            "line 1, axis 0: the line is dead: line 2 maps the same source axis src=2, and joymap "
            "keeps the last line only; map each source axis to one virtual axis");
  EXPECT_EQ(found[1].line, 5);
  EXPECT_EQ(found[1].row, "B8");
  EXPECT_NE(found[1].what.find("line 6 maps the same source button src=7"), std::string::npos);

  // A one-key line fills both entries of its button; a later press line and release line take
  // one each. The dead line spans two lines (a string over the line end) and ends in a bare
  // word, and still names its shifted row.
  const std::string shift = "shift " + kId + " src=9\n";
  const std::string button = "button " + kId + " src=3 target=kbd ";
  // The string of the dead line holds a line end, so that line covers 2 and 3 of the text, and the
  // two after it are 4 and 5. One takes its press entry and the other its release entry; together
  // they leave it nothing. Their flags are joined once by a comma and once by a semicolon, and
  // both must be read as shifted.
  const auto split = checkMap(shift + "button " + kId +
                              " src=3 button=\"a\" plus=\"b\nc\" flags=\"shift\" target=kbd\n" +
                              button + "button=\"b REL b\" flags=shift,press\n" + button +
                              "button=\"c REL c\" flags=release;shift\n");
  // The shift line at the top keeps the layer reachable; without it the finding would be about the
  // missing shift line.
  ASSERT_EQ(split.size(), 1u) << describeFinding(split[0]);
  EXPECT_EQ(split[0].line, 2);
  // Source 3 gives B4, and the suffix comes from the flag that stands behind the broken string, so
  // the whole line must have been read.
  EXPECT_EQ(split[0].row, "B4 shifted");
  EXPECT_NE(split[0].what.find("lines 4 and 5 map the same source button src=3 in the shifted"),
            std::string::npos)
      << split[0].what;
}

TEST(MapCheck, ShiftedLinesWithoutAShiftLineNeverFire) {
  const std::string shifted = "button " + kId + " src=1 flags=\"shift\" target=kbd button=a\n";
  const std::string map = keyLine("b") + "\n" + shifted + shifted.substr(0, 27) + "\n";
  // A shifted button line and a shifted axis line, with no line to hold the shift button. They
  // share one finding, which stands at the first of them and counts both.
  auto found = checkMap(keyLine("b") + "\n" + shifted + "axis " + kId +
                        " src=0 target=joyaxis axis=0 flags=shift,invert\n");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(describeFinding(found[0]),
            "line 2, B2 shifted: the map has no shift line, so its 2 shifted lines never fire; "
            "choose a shift button and tick its row in \"Norm btns\"");
  // A shift line on any stick makes the layer reachable.
  found = checkMap(keyLine("b") + "\n" + shifted + "shift vendor=0x1 product=0x2 src=3\n");
  // The shift line names another stick than the shifted button, and that is enough. It has no
  // target, and the list is quite empty, so it draws no note either.
  EXPECT_EQ(found, std::vector<MapFinding>{});
}

// A shift line switches the layer and plays nothing, so keys written into it are lost. The finding
// is Lost and not a note because the map asks for something that will not happen.
TEST(MapCheck, AShiftLineTypesNoKeys) {
  const auto found = checkMap("shift " + kId + " src=2 target=kbd button=\"q REL q\"\n");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].severity, Severity::Lost);
  EXPECT_EQ(found[0].row, "B3");
  // The text quotes the code as it was written, so the user can see which keys to move elsewhere.
  EXPECT_EQ(found[0].what,
            "joymap ignores the target of a shift line: its keys q REL q are never "
            "typed");
}

// Files are looked up through the function in the context, so the test decides which exist and
// needs none on the disk.
TEST(MapCheck, IncludeAndCodeFiles) {
  const std::string map = "code \"present.code\"\ninclude \"present.map\"\n\n" + keyLine("a") +
                          "\n" + keyLine("1") + "\n";
  MapCheckContext context;
  // Both names begin with "present", so both count as found and the single finding left is about
  // what follows the include.
  context.fileExists = [](const std::string& path) { return path.starts_with("present"); };
  auto found = checkMap(map, context);
  // joymap reads nothing after the include, so the refused key name on line 5 does not count.
  ASSERT_EQ(found.size(), 1u) << describeFinding(found[0]);
  EXPECT_EQ(describeFinding(found[0]),
            "line 2: joymap reads no line after an include: lines 4 to 5 are never read; put the "
            "include at the end of the map");
  // Now the include file is missing while the code file is still there. The refusal comes first,
  // and the finding about the unread lines stays as the second.
  context.fileExists = [](const std::string& path) { return path != "present.map"; };
  found = checkMap(map, context);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].severity, Severity::Refused);
  EXPECT_EQ(found[0].what, "joymap finds no file present.map to include");
  // Without a way to look, files are not checked.
  EXPECT_EQ(checkMap("code \"x.code\"\n"), std::vector<MapFinding>{});
}

// A source the listed stick does not have is a note: the map may be meant for another stick, and
// notes never ask.
TEST(MapCheck, SourcesTheListedStickLacksAreNotes) {
  // A stick line has the quoted name, the axis codes, the button codes and the ids, parted by
  // colons. The name here contains a colon of its own, so the parts cannot be found by splitting
  // at each colon.
  const std::optional<StickCodes> stick =
      stickCodesOf("\"Flight: Stick\":0,1,6:288,289,290,291:" + kId);
  // The optional is dereferenced from here on, so an unread line has to end the test.
  ASSERT_TRUE(stick);
  EXPECT_EQ(stick->vendor, 0x1234);
  EXPECT_EQ(stick->product, 0x0001);
  EXPECT_EQ(stick->axes, (std::vector<int>{0, 1, 6}));
  EXPECT_EQ(stick->buttons, (std::vector<int>{288, 289, 290, 291}));
  // A stick without axis and button codes gives no result, the same as text of another form, so it
  // cannot be taken for a stick that lacks each source.
  EXPECT_FALSE(stickCodesOf("\"No codes\":::" + kId));
  EXPECT_FALSE(stickCodesOf("not a stick line"));

  MapCheckContext context;
  context.sticks = {*stick};
  // Axis sources are compared by code: 6 is in the list although the stick has three axes, and 5
  // is not. Button sources count by position: src=3 is the fourth button, code 291, and src=4
  // would be a fifth. The last line names a stick that is not listed, so nothing is said about its
  // source.
  const std::string map = "axis " + kId + " src=6 target=joyaxis axis=0\n" + "axis " + kId +
                          " src=5 target=joyaxis axis=1\n" + onSource(3, keyLine("a")) + "\n" +
                          onSource(4, keyLine("b")) + "\n" +
                          "axis vendor=0x9 product=0x9 src=5 target=joyaxis axis=2\n";
  const auto found = checkMap(map, context);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(describeFinding(found[0]),
            "line 2, axis 1: the stick has no axis src=5; it has 0,1,6; nothing to do if the map "
            "is meant for another stick of the same ids");
  EXPECT_EQ(found[1].severity, Severity::Note);
  // Source 4 again is row B5, here on the button line that asks for the fifth button.
  EXPECT_EQ(found[1].row, "B5");
  EXPECT_EQ(findingsToAsk(found), std::vector<MapFinding>{});
  // With notes alone, the report opens with their heading; the two headings for refused and lost
  // findings are left out.
  EXPECT_EQ(findingsReport(found)[0], "worth knowing:");
}

TEST(MapCheck, AHashInTheKeySequenceIsTold) {
  // The second argument is the sequence as the user typed it, next to the code made from it. The
  // code holds only a, which is in order by itself, so the lost part can be seen in the typed text
  // alone.
  const auto found = checkKeyCode("a REL a", "a#b");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(describeFinding(found[0]),
            "the key sequence ends at #: the rest, #b, is a comment and is not typed; type "
            "[leftshift][num3] for #");
  // The same character asked for by its keys: the typed text has no # in it, so nothing is cut off
  // and there is no finding.
  EXPECT_TRUE(checkKeyCode("leftshift num3 REL num3 REL leftshift", "[leftshift][num3]").empty());
}

}  // namespace
}  // namespace tandrel
