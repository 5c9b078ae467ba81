// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map check: one line for each kind of finding, with the line that shows it, and lines joymap
// runs as written, which give none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapfile/map_check.h"

namespace tandrel {

// Hands map text to checkMap() and single key codes to checkKeyCode() and compares the findings by
// line, row, severity and wording. Map lines are put together from a shared joystick id and, for
// key buttons, by keyLine(). A table drives the cases with one faulty line each; separate tests
// cover maps without findings, the key names, shifted axes, sorting and the report.
// describeFinding() gives the text for expectations and for this printer, which stands outside the
// unnamed namespace because gtest finds it through the namespace of MapFinding.
void PrintTo(const MapFinding& f, std::ostream* os) { *os << describeFinding(f); }

namespace {

// Must stay above kFindings, as must kTail: objects at namespace scope in one file are built in
// order of definition, and the table's entries use both strings while they are built.
const std::string kId = "vendor=0x1234 product=0x0001";
// A trailing comment with quotes and a bar, none of which may disturb the check of the line before
// it. The unclosed string case leaves it out, since its first quote would close the string.
const std::string kTail = " #\"Flight Stick\":|x";

// Source 4 shows up in findings as row "B5", because rows count from 1. The code goes in as it is,
// without escaping, so a quote in it ends the string early, and one case relies on just that.
std::string keyLine(const std::string& code) {
  return "button " + kId + " src=4  target=kbd button=\"" + code + "\"" + kTail;
}

struct FindingCase {
  const char* kind;
  std::string line;
  Severity severity;
  // Empty when the finding belongs to no row, as for an unknown kind of line.
  const char* row;
  const char* what;  // found in the finding's text
  const char* hint;  // found in the finding's hint
  size_t count = 1;  // findings of the line; the first is the one of its kind
};

// What the translator makes of 29 lower-case letters.
std::string twentyNineLetters() {
  std::string code;
  for (char c = 'a'; c < 'a' + 29; ++c) {
    // From 'a' on, 29 characters run three past 'z', and those three become 'a' again, so each key
    // is a real letter and only the length is at fault.
    const char key = c <= 'z' ? c : 'a';
    // Each letter takes 7 bytes, as in "a REL a", and two spaces part the letters: 29 * 7 + 28 * 2
    // = 259 bytes, over the limit of 255. With 28 letters it would be 250 and fit.
    code += std::string(code.empty() ? "" : "  ") + key + " REL " + key;
  }
  return code;
}

// Each entry should hold a single fault, since the first finding has to be the one named. The case
// with abcdefgH counts 14 events for seven letters and 4 for the shifted one, 18 in all. The 29
// letters make 58 events besides being too long, and two findings are expected there.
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
    {"REL at the end", keyLine("a REL"), Severity::Refused, "B5", "REL names no key", "REL"},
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
    {"a bare flag list", "axis " + kId + " src=0 target=joyaxis axis=3 flags=invert,shift",
     Severity::Refused, "axis 3", "no such bare word", "flags=\"invert,shift\""},
    {"src=none", "axis " + kId + " src=none target=joyaxis axis=3", Severity::Refused, "axis 3",
     "src=none", "source axis"},
    {"the no-joystick placeholder",
     "axis empty:vendor=0x0000 product=0x000 src=0 target=joyaxis axis=0", Severity::Refused,
     "axis 0", "names no joystick", "attach"},
    {"a capital X in a hex number", "axis vendor=0X1234 product=0x0001 src=0 target=joyaxis axis=0",
     Severity::Refused, "axis 0", "no such number", "lower-case x"},
    {"an unknown line kind", "buton " + kId + " src=0 target=joybtn button=0", Severity::Refused,
     "", "no line that begins with \"buton\"", "comment"},
    {"a word without a value", "axis " + kId + " src=0 target joyaxis", Severity::Refused, "",
     "\"target\" stands without a value", "name=value"},
    {"an unclosed string", "button " + kId + " src=2 target=kbd button=\"a REL a",
     Severity::Refused, "B3", "not closed", "same line"},
};

// Lets gtest show a failing case by its kind and not as raw bytes. FindingCase lives in the
// unnamed namespace, so its printer must too.
void PrintTo(const FindingCase& c, std::ostream* os) { *os << c.kind; }

class MapCheckFinds : public ::testing::TestWithParam<FindingCase> {};

TEST_P(MapCheckFinds, TheLineAndItsRow) {
  const FindingCase& c = GetParam();
  // The comment line in front puts the faulty line at 2, which shows that lines count from 1 and
  // that comments are counted.
  const std::string map = "# a comment\n" + c.line + "\n";
  const std::vector<MapFinding> found = checkMap(map);
  // Asserted because found[0] is read next, which an empty result doesn't have.
  ASSERT_EQ(found.size(), c.count) << c.line;
  EXPECT_EQ(found[0].line, 2);
  EXPECT_EQ(found[0].row, c.row);
  EXPECT_EQ(found[0].severity, c.severity);
  // Only a part of the wording is searched for, so a message can be rephrased around it.
  EXPECT_NE(found[0].what.find(c.what), std::string::npos) << found[0].what;
  EXPECT_NE(found[0].hint.find(c.hint), std::string::npos) << found[0].hint;
}

INSTANTIATE_TEST_SUITE_P(Kinds, MapCheckFinds, ::testing::ValuesIn(kFindings));

// The example map with its shift line in the quoted form, shifted copies of its axis lines
// (flags="invert,shift" among them), a raw numeric key code, joymap's own other line kinds and
// every key name of joymap's in one string each.
TEST(MapCheck, LinesJoymapRunsGiveNothing) {
  // Some of these lines are close neighbours of faulty ones: a bare flags=invert is fine while a
  // bare flags=shift is not, and a list of flags is fine once quoted. Since the map has a shift
  // line, each axis needs a shifted copy to stay without findings. Axis 17 has src=-1 in one line
  // and src=1 in its copy, so the target axis pairs them, not the source.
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
      " src=-1 target=joyaxis axis=17 deadzone=0x10\n"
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
      "   \t\n"
      "script \"whatever.js\"\n";
  // The message reads element 0, which an empty result doesn't have. That is harmless because
  // gtest evaluates the streamed part only when the comparison fails, and then there is a finding
  // to show.
  EXPECT_EQ(checkMap(clean), std::vector<MapFinding>{}) << describeFinding(checkMap(clean)[0]);
}

TEST(MapCheck, EveryKeyNameIsKnownAndNoOther) {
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
    // The last name has no space after it, so find() returns npos, and min() turns that into the
    // end of the string. The loop then stops, since end + 1 is past it.
    end = std::min(names.find(' ', at), names.size());
    chunk += names.substr(at, end - at) + " ";
    // 16 events to a string, the most joymap plays.
    if (++words % 16 == 0 || end == names.size()) {
      // Names are tested in chunks because more than 16 in one string would be a finding of its
      // own. The 103 names make six full chunks and a last one of 7.
      EXPECT_EQ(checkKeyCode(chunk), std::vector<MapFinding>{}) << chunk;
      chunk.clear();
    }
  }
  EXPECT_EQ(words, 103u);
  // The numbers are refused as names inside a code, though a map line may give a bare number, as
  // button=30 does in the test above. "REL" fails here because no key follows it.
  for (const char* other : {"Esc", "kp", "num10", "leftsuper", "REL", "0x1e", "30"}) {
    const auto found = checkKeyCode(std::string("a ") + other);
    EXPECT_FALSE(found.empty()) << other;
  }
}

TEST(MapCheck, AxesWithoutShiftedCopiesStopWhileShiftIsHeld) {
  const std::string map = "axis " + kId + " src=0 target=joyaxis axis=0\n" + "axis " + kId +
                          " src=1 target=joyaxis axis=1\n" + "axis " + kId +
                          " src=1 target=joyaxis axis=1 flags=\"shift\"\n" + "shift " + kId +
                          " src=2  target=joybtn button=2\n";
  // Axis 1 has a shifted copy and axis 0 has none, so with the shift line present only the first
  // line is reported.
  const auto found = checkMap(map);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, 1);
  EXPECT_EQ(found[0].row, "axis 0");
  EXPECT_NE(found[0].what.find("stops while the shift button is held"), std::string::npos);
  // Without a shift button, nothing is held.
  EXPECT_TRUE(checkMap(map.substr(0, map.rfind("shift "))).empty());
}

TEST(MapCheck, MostSeriousFirstThenByLine) {
  const std::string map = keyLine("") + "\n" + keyLine("1 REL 1") + "\n" +
                          keyLine("a b c d e f g h i j k l m n o p q") + "\n" + "axis " + kId +
                          " src=none target=joyaxis axis=3\n";
  const auto found = checkMap(map);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].line, 2);
  EXPECT_EQ(found[1].line, 4);
  EXPECT_EQ(found[2].line, 1);
  EXPECT_EQ(found[3].line, 3);
  EXPECT_EQ(describeFinding(found[0]), "line 2, B5: joymap has no key 1; type [num1] for it");

  // The limit of 3 counts findings, not lines of the report: headings and the blank line are
  // extra, and the fourth finding becomes "... and 1 more".
  const std::vector<std::string> report = findingsReport(found, 3);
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

TEST(MapCheck, ACodeFieldAlone) {
  // An empty field on its own is no finding, unlike an empty code in a map line, which is reported
  // as lost.
  EXPECT_TRUE(checkKeyCode("").empty());
  EXPECT_TRUE(checkKeyCode("   ").empty());
  EXPECT_TRUE(checkKeyCode("leftctrl c REL c  REL leftctrl").empty());
  const auto found = checkKeyCode("1 REL 1  \" REL \"");
  // The 1 and the quote each occur twice but give one finding each.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].line, 0);
  EXPECT_EQ(found[0].row, "");
  EXPECT_EQ(describeFinding(found[1]), "joymap has no key 1; type [num1] for it");
}

}  // namespace
}  // namespace tandrel
