// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The translator run backwards: joymap key strings as maps hold them, and the key sequence each
// comes back as, or none. Every sequence found must translate into the same events.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/translatekeys.h"
#include "editor/untranslatekeys.h"
#include "support/played_events.h"

namespace tandrel {
namespace {

struct Case {
  const char* code;
  std::optional<std::string> sequence;
};

const Case kCases[] = {
    // What the translator writes comes back as it was typed.
    {"leftshift a REL a REL leftshift", "A"},
    {"a REL a  b REL b  c REL c", "abc"},
    {"leftshift h REL h REL leftshift   i REL i", "Hi"},
    {"f1 REL f1", "[f1]"},
    {"leftctrl c REL c  REL leftctrl", "[leftctrl]c"},
    {"leftctrl leftalt delete REL delete  REL leftctrl REL leftalt", "[leftctrl][leftalt][delete]"},
    {"leftctrl  leftshift a REL a REL leftshift   REL leftctrl", "[leftctrl]A"},
    {"leftctrl REL leftctrl", "[leftctrl]"},
    {"", ""},
    // As people write them: any blanks, modifiers let go in the other order, capitals spelt out.
    {"a\tREL a\nb REL b", "ab"},
    {"leftctrl leftalt delete REL delete REL leftalt REL leftctrl", "[leftctrl][leftalt][delete]"},
    {"leftctrl leftshift a REL a REL leftctrl REL leftshift", "[leftctrl][leftshift]a"},
    {"rightshift a REL a REL rightshift", "[rightshift]a"},
    {"leftshift f1 REL f1 REL leftshift", "[leftshift][f1]"},
    {"a REL REL a", "a"},
    {"a REL a REL", "a"},
    // Keys without a character of their own, and the bracket, which would open a name.
    {"space REL space  num1 REL num1  kpplus REL kpplus", "[space][num1][kpplus]"},
    {"[ REL [  ] REL ]  ; REL ;  ' REL '  ` REL `", "[[]];'`"},
    {", REL ,  . REL .  / REL /  \\ REL \\", ",./\\"},
    {"A REL A", "[A]"},
    // No notation plays these.
    {"a", std::nullopt},                                      // one event: held while the button is
    {"REL a", std::nullopt},                                  // likewise, released on press
    {"30", std::nullopt},                                     // a raw key code
    {"leftshift a", std::nullopt},                            // both stay down
    {"REL a a", std::nullopt},                                // a release before its press
    {"a b REL a REL b", std::nullopt},                        // a held while b is pressed
    {"leftctrl a REL a b REL b REL leftctrl", std::nullopt},  // one modifier over two keys
    {"leftctrl REL leftctrl a REL a", std::nullopt},          // a modifier alone, then a key
    {"leftctrl leftctrl a REL a REL leftctrl", std::nullopt},
    {"leftctrl a REL a REL leftalt", std::nullopt},
    {"leftctrl leftalt", std::nullopt},  // modifiers left down
    {"REL", std::nullopt},
    {"   ", std::nullopt},
    {"x#y REL x#y", std::nullopt},  // "#" would start a comment
};

TEST(Untranslatekeys, KeyStringsBackToSequences) {
  for (const Case& c : kCases) {
    const std::optional<std::string> sequence = untranslatekeys(c.code);
    EXPECT_EQ(sequence, c.sequence) << c.code;
    if (sequence) {
      EXPECT_EQ(testing::playedEvents(translatekeys(*sequence)), testing::playedEvents(c.code))
          << c.code << " -> " << *sequence << " -> " << translatekeys(*sequence);
    }
  }
}

// Every sequence the translator writes comes back as one that writes it again.
TEST(Untranslatekeys, TranslationsComeBack) {
  for (const char* typed : {"Hello world", "[leftctrl][leftalt][delete]", "[f12]x[esc]",
                            "[leftmeta]e", "[kpenter][pgup]Z", "[rightalt]A"}) {
    const std::string code = translatekeys(typed);
    const std::optional<std::string> back = untranslatekeys(code);
    ASSERT_TRUE(back) << typed;
    EXPECT_EQ(translatekeys(*back), code) << typed;
  }
}

}  // namespace
}  // namespace tandrel
