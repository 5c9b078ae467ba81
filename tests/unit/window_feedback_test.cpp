// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What the main window tells the user of the mapping: a typed source counts or shows why not,
// a saved map and a saved game list are confirmed beside the control used, and the work not yet
// saved to a map is what "End program" asks about once more.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_fixture.h"
#include "ui/main_window_texts.h"

namespace tandrel::testing {
namespace {

class WindowFeedback : public ProgramFixture {
 protected:
  void SetUp() override {
    start();
    writeStub("joyls.sh", testing::kTwoSticksLister);
    jsctl().jsdisp.userDoubleClick();
  }

  std::string saveMap(const std::string& name) {
    const std::string path = home() + "/joymapx/" + name;
    platform.fileAnswers.push_back(path);
    jsctl().control<forms::Button>("savemapbut").userClick();
    return path;
  }
};

TEST_F(WindowFeedback, ATypedSourceEqualToAnItemIsWrittenAndAnyOtherShowsWhyAtOnce) {
  Tjsctl& w = jsctl();
  forms::ComboBox& z = *w.src_tab[2];
  const std::string hint = texts::sourceHint(2);
  w.axdis_tab[2]->userSelect(0);

  z.userType("0");
  EXPECT_EQ(z.itemIndex(), 0);
  EXPECT_EQ(z.textColour(), forms::kDefaultColour);
  EXPECT_EQ(z.hint(), hint);
  const std::string path = saveMap("typed.map");
  ASSERT_TRUE(platform.errors.empty()) << platform.errors.front();
  EXPECT_NE(readFile(path).find("src=0 target=joyaxis axis=2 "), std::string::npos);

  struct Case {
    const char* typed;
    const char* reason;
  } cases[] = {
      {"x9", "\"x9\" is no source axis: type or pick 0 to 23, or none."},
      {"24", "\"24\" is no source axis: type or pick 0 to 23, or none."},
      {"", "No source axis: type or pick 0 to 23, or none."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    platform.errors.clear();
    z.userType(c.typed, false);
    EXPECT_EQ(z.textColour(), forms::kRed);
    EXPECT_EQ(z.hint(), hint + "\n" + c.reason);
    saveMap("refused.map");
    EXPECT_EQ(platform.errors,
              std::vector<std::string>{"\"Z | 2 Throttle  (fwd / bckwd)\" has no source axis "
                                       "selected. " +
                                       std::string(c.reason)});
  }
  EXPECT_FALSE(std::filesystem::exists(home() + "/joymapx/refused.map"));

  // Picking an item, and the reset, take the cue away.
  z.userSelect(6);
  EXPECT_EQ(z.textColour(), forms::kDefaultColour);
  EXPECT_EQ(z.hint(), hint);
  z.userType("bad", false);
  w.control<forms::Button>("resettandrel").userClick();
  EXPECT_EQ(z.itemIndex(), 2);
  EXPECT_EQ(z.textColour(), forms::kDefaultColour);
  EXPECT_EQ(z.hint(), hint);
}

TEST_F(WindowFeedback, SavesAreConfirmedBesideTheControlUsed) {
  const std::string path = saveMap("flight.map");
  ASSERT_TRUE(platform.errors.empty());
  ASSERT_EQ(platform.notices.size(), 1u);
  EXPECT_EQ(platform.notices[0].control, "savemapbut");
  EXPECT_EQ(platform.notices[0].text, "Saved ~/joymapx/flight.map");

  // A cancelled or refused save confirms nothing.
  platform.fileAnswers.push_back(std::nullopt);
  jsctl().control<forms::Button>("savemapbut").userClick();
  EXPECT_EQ(platform.notices.size(), 1u);

  // Outside HOME the path stays whole.
  const std::string outside = TempDir().path() + ".map";
  platform.fileAnswers.push_back(outside);
  jsctl().control<forms::Button>("savemapbut").userClick();
  std::filesystem::remove(outside);
  ASSERT_EQ(platform.notices.size(), 2u);
  EXPECT_EQ(platform.notices[1].text, "Saved " + outside);

  struct Case {
    std::vector<std::string> lines;
    const char* said;
  } lists[] = {
      {{"game one|a.map", "  ", "game two", "game three|b.map", "game four"},
       "Game list saved: 4 games"},
      {{"only game"}, "Game list saved: 1 game"},
      {{""}, "Game list saved: 0 games"},
  };
  for (const Case& c : lists) {
    platform.notices.clear();
    jsctl().gamelist.setLines(c.lines);
    jsctl().gamelist.userDoubleClick();
    ASSERT_EQ(platform.notices.size(), 1u);
    EXPECT_EQ(platform.notices[0].control, "gamelist");
    EXPECT_EQ(platform.notices[0].text, c.said);
  }
}

// The mapping's edits count, the game list's and the joystick list's do not; a saved map holds
// them all.
TEST_F(WindowFeedback, EndingWithEditsNotSavedToAMapIsAskedOnceMore) {
  Tjsctl& w = jsctl();
  EXPECT_FALSE(w.unsavedEdits());  // start-up and discovery change nothing of the user's
  w.gamelist.userSetText("a game");
  w.rungame.userType("typed");
  EXPECT_FALSE(w.unsavedEdits());

  const auto edits = {
      +[](Tjsctl& t) { t.dz_tab[4]->userSetText("12"); },
      +[](Tjsctl& t) { t.axdis_tab[1]->userSelect(1); },
      +[](Tjsctl& t) { t.Invertax.userSetChecked(3, true); },
      +[](Tjsctl& t) { t.normbtns.userSetChecked(0, true); },
      +[](Tjsctl& t) { t.keybut_tab[5]->userToggle(); },
      +[](Tjsctl& t) { t.tmpcombo.userSelect(1); },
  };
  for (auto edit : edits) {
    saveMap("clean.map");
    ASSERT_FALSE(w.unsavedEdits());
    edit(w);
    EXPECT_TRUE(w.unsavedEdits());
  }

  // An error while the edits are not saved: "End program" asks, "Go back" keeps the program.
  std::filesystem::remove(home() + "/bin/joyls.sh");
  std::filesystem::remove(stubs() + "/joyls.sh");
  platform.errorAnswer = forms::ErrorAnswer::EndProgram;
  w.jsdisp.userDoubleClick();
  ASSERT_EQ(platform.errors.size(), 1u);
  ASSERT_EQ(platform.confirmations.size(), 1u);
  EXPECT_EQ(platform.confirmations[0].proceed, "End program");
  EXPECT_EQ(platform.confirmations[0].cancel, "Go back");
  EXPECT_FALSE(w.application().terminated());
  platform.confirmAnswers = {true};
  w.jsdisp.userDoubleClick();
  EXPECT_TRUE(w.application().terminated());
}

}  // namespace
}  // namespace tandrel::testing
