// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map language model: statements with their places, fields and comments; what joymap makes
// of an accepted line; which line wins a source.
#include "mapfile/map_language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandrel::joymap {
namespace {

const std::string kId = "vendor=0x1234 product=0x0001";

const Statement& only(const ParsedMap& map) {
  EXPECT_EQ(map.statements.size(), 1u);
  return map.statements.at(0);
}

Mapping mappingOf(const std::string& line) {
  const ParsedMap map = parseMap(line + "\n");
  const Statement& st = only(map);
  EXPECT_FALSE(st.refused) << line << ": " << (st.findings.empty() ? "" : st.findings[0].what);
  EXPECT_TRUE(st.mapping) << line;
  return st.mapping.value_or(Mapping{});
}

TEST(MapLanguage, StatementsKeepTheirPlacesFieldsAndComments) {
  const std::string text =
      "# header\n"
      "\n"
      "button  " +
      kId +
      " src = 3 target=kbd button=\"a\nREL a\" "
      "#\"Flight Stick\":|a\r\n"
      "shift " +
      kId +
      " src=2\n"
      "axis " +
      kId + " src=0 target=joyaxis axis=1 flags=invert,shift";
  const ParsedMap map = parseMap(text);
  ASSERT_EQ(map.statements.size(), 5u);
  EXPECT_FALSE(map.refused);
  const std::vector<StatementKind> kinds = {StatementKind::Empty, StatementKind::Empty,
                                            StatementKind::Button, StatementKind::Shift,
                                            StatementKind::Axis};
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(map.statements[i].kind, kinds[i]) << i;
  EXPECT_EQ(map.statements[0].comment, " header");

  // The key string spans two lines, and so does its statement.
  const Statement& button = map.statements[2];
  EXPECT_EQ(button.firstLine, 3);
  EXPECT_EQ(button.lastLine, 4);
  EXPECT_EQ(button.text, "button  " + kId +
                             " src = 3 target=kbd button=\"a\nREL a\" "
                             "#\"Flight Stick\":|a\r");
  EXPECT_EQ(button.comment, "\"Flight Stick\":|a\r");
  EXPECT_EQ(button.commentAt, (Position{4, 8}));
  ASSERT_EQ(button.fields.size(), 5u);
  EXPECT_EQ(button.fields[0], (Field{"vendor", "0x1234", false, {3, 9}, {3, 16}}));
  EXPECT_EQ(button.fields[2], (Field{"src", "3", false, {3, 38}, {3, 44}}));
  EXPECT_EQ(button.fields[4], (Field{"button", "a\nREL a", true, {3, 57}, {3, 64}}));
  EXPECT_EQ(map.statements[3].firstLine, 5);

  // The last line ends the file without a line end: a value there is fine.
  const Statement& axis = map.statements[4];
  EXPECT_EQ(axis.firstLine, 6);
  ASSERT_TRUE(axis.mapping);
  EXPECT_TRUE(axis.mapping->flags.invert);
  EXPECT_TRUE(axis.mapping->shifted);
}

TEST(MapLanguage, ArgumentsAndWhatAnIncludeHides) {
  const ParsedMap map = parseMap("joysticks 2\ncode \"a.code\"\ninclude \"b.map\"\nbutton=zzz\n");
  ASSERT_EQ(map.statements.size(), 4u);
  EXPECT_EQ(map.statements[0].kind, StatementKind::Joysticks);
  EXPECT_EQ(map.statements[0].fields.at(0), (Field{"", "2", false, {1, 11}, {1, 11}}));
  EXPECT_EQ(map.statements[1].fields.at(0).value, "a.code");
  EXPECT_TRUE(map.statements[1].fields.at(0).quoted);
  EXPECT_EQ(map.statements[2].kind, StatementKind::Include);
  // joymap never reads past an include, so the line it would refuse does not count.
  EXPECT_TRUE(map.statements[3].skipped);
  EXPECT_FALSE(map.statements[3].refused);
  EXPECT_FALSE(map.refused);
  EXPECT_TRUE(parseMap("include \"b.map\" x\n").refused);
  // A bare joysticks after an include is never read either, and the line after it holds nothing
  // up.
  const ParsedMap hidden = parseMap("include \"\"\njoysticks\ni");
  ASSERT_EQ(hidden.statements.size(), 3u);
  EXPECT_TRUE(hidden.statements[1].skipped);
  EXPECT_TRUE(hidden.statements[1].findings.empty());
  EXPECT_TRUE(hidden.statements[2].skipped);
}

TEST(MapLanguage, RefusedStatementsSayWhereAndKeepWhatTheyCould) {
  const ParsedMap map = parseMap("button " + kId + " src=1 flags=shift target=kbd button=a#x\n");
  const Statement& st = only(map);
  EXPECT_TRUE(st.refused);
  EXPECT_TRUE(map.refused);
  EXPECT_FALSE(st.mapping);
  ASSERT_EQ(st.findings.size(), 2u);
  EXPECT_EQ(st.findings[0].at, (Position{1, 49}));
  EXPECT_EQ(st.findings[0].what, "flags=shift: joymap reads shift as a keyword");
  EXPECT_EQ(st.findings[1].at, (Position{1, 74}));
  // The fields around the faults are still read, the bare keyword among them.
  ASSERT_NE(st.field("flags"), nullptr);
  EXPECT_EQ(st.field("flags")->value, "shift");
  ASSERT_NE(st.field("target"), nullptr);
}

// A field with no value reads on into the next line, here the file's last, a comment without a
// line end: the statement spans both lines and holds that comment.
TEST(MapLanguage, AFieldWithoutValueTakesTheNextLine) {
  const ParsedMap map = parseMap("axis vendor=\n# c");
  const Statement& st = only(map);
  EXPECT_TRUE(st.refused);
  EXPECT_EQ(st.lastLine, 2);
  EXPECT_EQ(st.text, "axis vendor=\n# c");
  EXPECT_EQ(st.commentAt, (Position{2, 1}));
}

// What joymap stores of accepted lines: numbers truncated as joymap keeps them, the target's
// kind, the flags and the key strings as events.
TEST(MapLanguage, WhatJoymapMakesOfALine) {
  Mapping m = mappingOf(
      "axis vendor=-0x1 product=\"0x2\" src=256 target=joyaxis axis=4 "
      "deadzone=020 min=-5 max=0x10 device=-1 flags=trinary;invert");
  EXPECT_EQ(m.kind, StatementKind::Axis);
  EXPECT_EQ(m.vendor, 0xffff);
  EXPECT_EQ(m.product, 2);
  EXPECT_EQ(m.source, 0);
  EXPECT_TRUE(m.sourceArrives);
  EXPECT_EQ(m.target, TargetKind::JoyAxis);
  EXPECT_EQ(m.output, OutputKind::AxisType);
  EXPECT_EQ(m.targetNumber, 4);
  EXPECT_EQ(m.deadzone, 20);
  EXPECT_EQ(m.min, -5);
  EXPECT_EQ(m.max, 16);
  EXPECT_EQ(m.device, 15);
  EXPECT_EQ(m.flags, (Flags{.invert = true, .trinary = true}));

  EXPECT_FALSE(mappingOf("axis " + kId + " src=-1 target=joyaxis").sourceArrives);
  EXPECT_EQ(mappingOf("axis " + kId + " src=-1 target=joyaxis").source, 255);
  EXPECT_FALSE(mappingOf("button " + kId + " src=480 target=joybtn button=1").sourceArrives);
  EXPECT_TRUE(mappingOf("button " + kId + " src=-32 target=joybtn button=1").sourceArrives);

  m = mappingOf("button " + kId + " src=5 target=kbd button=\"leftshift a REL a REL leftshift\"");
  EXPECT_EQ(m.output, OutputKind::ButtonType);
  const std::vector<KeyEvent> shiftedA = {
      {false, "leftshift", 42}, {false, "a", 30}, {true, "a", 30}, {true, "leftshift", 42}};
  EXPECT_EQ(m.keys, shiftedA);
  EXPECT_TRUE(m.onPress);
  EXPECT_FALSE(m.onRelease);  // two events or more play on the press alone

  m = mappingOf("button " + kId + " src=5 target=kbd button=30");
  EXPECT_EQ(m.keys, (std::vector<KeyEvent>{{false, "", 30}}));
  EXPECT_TRUE(m.onRelease);  // one event: released again with the button
  EXPECT_FALSE(mappingOf("button " + kId + " src=5 target=kbd button=a flags=press").onRelease);
  m = mappingOf("button " + kId + " src=5 target=kbd button=\"a REL a\" flags=release");
  EXPECT_FALSE(m.onPress);
  EXPECT_TRUE(m.onRelease);

  m = mappingOf("button " + kId + " src=5 target=\"joystick\" button=7 device=3");
  EXPECT_EQ(m.target, TargetKind::Joystick);
  EXPECT_EQ(m.targetNumber, 7);
  EXPECT_EQ(m.device, 3);
  EXPECT_TRUE(mappingOf("button " + kId + " src=5 target=kbd plus=a").replaysPrevious);
  EXPECT_EQ(mappingOf("button " + kId + " src=5 target=mouse").output, OutputKind::Nothing);

  m = mappingOf("axis " + kId + " src=2 target=kbd plus=\"REL REL a\" minus=b");
  EXPECT_EQ(m.plus, (std::vector<KeyEvent>{{true, "a", 30}}));
  EXPECT_EQ(m.minus, (std::vector<KeyEvent>{{false, "b", 48}}));

  m = mappingOf("shift " + kId + " src=2 target=kbd button=\"zzz\" flags=bogus");
  EXPECT_EQ(m.kind, StatementKind::Shift);
  EXPECT_EQ(m.source, 2);
}

TEST(MapLanguage, KeyNamesAndCodes) {
  EXPECT_EQ(keyCode("esc"), 1);
  EXPECT_EQ(keyCode("kpdot"), 83);
  EXPECT_EQ(keyCode("f11"), 87);
  EXPECT_EQ(keyCode("rightmeta"), 126);
  EXPECT_EQ(keyCode("Esc"), std::nullopt);
  EXPECT_EQ(keyName(96), "kpenter");
  EXPECT_EQ(keyName(84), "");
  std::vector<Finding> findings;
  EXPECT_EQ(parseKeyString("a REL", {2, 3}, findings), (std::vector<KeyEvent>{{false, "a", 30}}));
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].severity, Severity::Note);
  EXPECT_EQ(findings[0].at, (Position{2, 3}));
}

// The last line on a slot wins it; a button has a press and a release slot, and a line that
// keeps one of them is not dead.
TEST(MapLanguage, WhichLinesWin) {
  const std::string b = "button " + kId + " src=1 target=kbd ";
  const ParsedMap map = parseMap("axis " + kId + " src=0 target=joyaxis axis=0\n" + "axis " + kId +
                                 " src=256 target=joyaxis axis=1\n" +  // src 0
                                 "axis " + kId + " src=0 target=joyaxis axis=2 flags=\"shift\"\n" +
                                 b + "button=a\n" +              // 3: press and release
                                 b + "button=\"b REL b\"\n" +    // 4: press only
                                 b + "button=c flags=press\n" +  // 5: press only
                                 "axis vendor=0x1 product=0x1 src=0 target=joyaxis axis=3\n" + b +
                                 "button=\"zzz\"\n");  // refused: takes nothing
  const Winners w = whichLinesWin(map);
  EXPECT_EQ(w.dead, (std::vector<size_t>{0, 4}));
  ASSERT_EQ(w.slots.size(), 5u);
  EXPECT_EQ(w.slots[0].slot, (SourceSlot{0x1234, 1, false, true, 0, false}));
  EXPECT_EQ(w.slots[0].statement, 1u);
  EXPECT_EQ(w.slots[0].beaten, (std::vector<size_t>{0}));
  EXPECT_EQ(w.slots[1].slot.shifted, true);
  EXPECT_EQ(w.slots[2].statement, 5u);  // the press slot
  EXPECT_EQ(w.slots[2].beaten, (std::vector<size_t>{3, 4}));
  EXPECT_EQ(w.slots[3].slot.release, true);
  EXPECT_EQ(w.slots[3].statement, 3u);  // the release slot survives from line 4
  EXPECT_EQ(w.slots[4].slot.vendor, 1);
}

// The stream hands out the statements parseMap gives, though it reads each over the one before:
// nothing of a longer statement stays behind in a shorter one, and a bare joysticks still learns
// from the lines after it whether the loader hangs.
TEST(MapLanguage, TheStreamGivesTheStatementsOfTheWholeMap) {
  const std::string many = "button " + kId +
                           " src=1 target=kbd button=\"leftctrl c REL c REL leftctrl\" "
                           "flags=press # copy\n";
  const std::string texts[] = {
      "",
      "axis " + kId + " src=0 target=joyaxis axis=0",
      many + "axis " + kId + " src=0 target=joyaxis axis=0\n\nshift " + kId + " src=2\n",
      many + "\n# a comment\nbogus line\n" + many,
      "joysticks\n\n\n" + many,
      "joysticks\njoysticks\n\njoysticks\n# end\n",
      "joysticks\n",
      many + "include \"other.map\"\njoysticks\n" + many,
      "button " + kId + " src=1 target=kbd button=\"a\nb\"\n" + many,
  };
  for (const std::string& text : texts) {
    const ParsedMap whole = parseMap(text);
    StatementStream stream(text);
    size_t count = 0;
    while (const Statement* st = stream.next()) {
      ASSERT_LT(count, whole.statements.size()) << text;
      EXPECT_EQ(stream.index(), count);
      EXPECT_EQ(*st, whole.statements[count]) << text << "\nstatement " << count;
      ++count;
    }
    EXPECT_EQ(count, whole.statements.size()) << text;
    EXPECT_EQ(stream.next(), nullptr);
  }
}

// Thousands of slots on sticks and sources scattered over their whole range: each keeps its own
// winner, and only the lines written twice lose.
TEST(MapLanguage, WhichLinesWinAmongThousandsOfSlots) {
  struct Source {
    int vendor, product, src;
  };
  std::vector<Source> sources;
  unsigned seed = 12345;
  const auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % range);
  };
  for (int i = 0; i < 3000; ++i) {
    // Sources below 64 arrive; the index in the upper bits keeps every source apart.
    sources.push_back({next(0x10000), (i << 4) | next(16), next(64)});
  }
  std::string text;
  const auto line = [&](const Source& s) {
    text += "axis vendor=" + std::to_string(s.vendor) + " product=" + std::to_string(s.product) +
            " src=" + std::to_string(s.src) + " target=joyaxis axis=0\n";
  };
  for (const Source& s : sources) line(s);
  for (size_t i = 0; i < sources.size(); i += 7) line(sources[i]);
  const Winners w = whichLinesWin(parseMap(text));
  ASSERT_EQ(w.slots.size(), sources.size());
  std::vector<size_t> dead;
  size_t again = sources.size();
  for (size_t i = 0; i < sources.size(); ++i) {
    const SlotWinner& slot = w.slots[i];
    EXPECT_EQ(slot.slot, (SourceSlot{sources[i].vendor, sources[i].product, false, true,
                                     sources[i].src, false}));
    if (i % 7 == 0) {
      dead.push_back(i);
      EXPECT_EQ(slot.statement, again++);
      EXPECT_EQ(slot.beaten, (std::vector<size_t>{i}));
    } else {
      EXPECT_EQ(slot.statement, i);
      EXPECT_TRUE(slot.beaten.empty());
    }
  }
  EXPECT_EQ(w.dead, dead);
}

}  // namespace
}  // namespace tandrel::joymap
