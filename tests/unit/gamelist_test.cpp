// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The game list: loaded at start-up, saved by a double click on the editor, and its entries
// started by a double click on the chooser.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/textfile.h"
#include "launch/gamelist_file.h"
#include "launch/map_run_check.h"
#include "launch_records.h"

namespace fs = std::filesystem;

namespace tandrel::testing {
namespace {

using Lines = std::vector<std::string>;

class GameList : public LaunchFixture {
 protected:
  std::string listFile() const { return home() + "/joymapx/gamelist.tdl"; }
  // The data folder made before start-up, so that a list can be put there first.
  void makeDataFolder() const { fs::create_directory(home() + "/joymapx"); }
  forms::Memo& editor() { return jsctl().gamelist; }
  forms::ComboBox& chooser() { return jsctl().rungame; }
};

TEST_F(GameList, AtTheFirstStartEditorAndChooserAreEmptyAndNothingIsSaid) {
  start();
  EXPECT_EQ(editor().lines(), Lines{});
  EXPECT_EQ(chooser().items(), Lines{});
  EXPECT_EQ(platform.messages, Lines{});
  EXPECT_FALSE(fs::exists(listFile()));
}

TEST_F(GameList, StartUpLoadsTheLinesAsTheyStand) {
  makeDataFolder();
  writeFile(listFile(), "fgfs  --launcher| -s ~/joymapx/fgfsv1.map\n\nmygame -w |\r\n last");
  const Lines lines = {"fgfs  --launcher| -s ~/joymapx/fgfsv1.map", "", "mygame -w |", " last"};
  start();
  EXPECT_EQ(editor().lines(), lines);
  EXPECT_EQ(chooser().items(), lines);
  EXPECT_EQ(chooser().itemIndex(), -1);
  EXPECT_EQ(platform.messages, Lines{});
}

TEST_F(GameList, AnUnreadableListLeavesBothEmptyWithOneMessageAndStartUpGoesOn) {
  // A folder in the list's place, and a symbolic link to a list that is gone.
  const std::pair<std::function<void(const std::string&)>, const char*> cases[] = {
      {[](const std::string& list) { fs::create_directory(list); },
       "it is a folder, not a game list"},
      {[](const std::string& list) { fs::create_symlink(list + ".gone", list); },
       "No such file or directory"},
  };
  makeDataFolder();
  for (const auto& [makeUnreadable, reason] : cases) {
    SCOPED_TRACE(reason);
    fs::remove_all(listFile());
    makeUnreadable(listFile());
    platform.messages.clear();
    const Program& program = start();
    EXPECT_EQ(editor().lines(), Lines{});
    EXPECT_EQ(chooser().items(), Lines{});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find(listFile()), std::string::npos) << platform.messages[0];
    EXPECT_NE(platform.messages[0].find(reason), std::string::npos) << platform.messages[0];
    EXPECT_TRUE(program.started());
    EXPECT_EQ(platform.errors, Lines{});
  }
}

// What is no regular file, or too large for a game list, is refused before it is read: the start
// goes on with an empty list and one message, and nothing waits for a writer or fills the memory.
TEST_F(GameList, AListThatIsNoRegularFileOrTooLargeIsRefusedWithoutBlocking) {
  const std::pair<std::function<void(const std::string&)>, std::string> cases[] = {
      {[](const std::string& list) { ASSERT_EQ(mkfifo(list.c_str(), 0600), 0); },
       "it is a FIFO (named pipe), not a game list"},
      {[](const std::string& list) { fs::create_symlink("/dev/zero", list); },
       "it leads to \"/dev/zero\", a character device, not a game list"},
      {[](const std::string& list) {
         writeFile(list, "game|\n");
         fs::resize_file(list, kGameListByteLimit + 1);
       },
       "it is larger than 16 MB, more than a game list holds"},
  };
  makeDataFolder();
  for (const auto& [make, why] : cases) {
    SCOPED_TRACE(why);
    fs::remove_all(listFile());
    make(listFile());
    platform.messages.clear();
    alarm(20);  // a list that blocks ends the test instead of hanging it
    const Program& program = start();
    alarm(0);
    EXPECT_TRUE(program.started());
    EXPECT_EQ(editor().lines(), Lines{});
    EXPECT_EQ(chooser().items(), Lines{});
    EXPECT_EQ(platform.messages, Lines{"Cannot load the game list: Cannot read the game list \"" +
                                       listFile() + "\": " + why});
  }
  // A list of just the limit is read.
  fs::remove_all(listFile());
  writeFile(listFile(), std::string(kGameListByteLimit - 1, 'x') + "\n");
  platform.messages.clear();
  start();
  EXPECT_EQ(platform.messages, Lines{});
  ASSERT_EQ(editor().lines().size(), 1u);
  EXPECT_EQ(editor().lines()[0].size(), kGameListByteLimit - 1);
}

// A FIFO that takes the list's place while the program runs, or a link to one, is refused by the
// save as well: nothing blocks, and it stays what it was.
TEST_F(GameList, ASaveOverAFifoIsRefusedAndLeavesIt) {
  makeDataFolder();
  const std::string fifo = home() + "/joymapx/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { ASSERT_EQ(mkfifo(listFile().c_str(), 0600), 0); }, "it is a FIFO (named pipe)"},
      {[&] { fs::create_symlink(fifo, listFile()); },
       "it leads to \"" + fifo + "\", a FIFO (named pipe)"},
  };
  for (const auto& [make, why] : cases) {
    SCOPED_TRACE(why);
    fs::remove_all(listFile());
    start();
    make();
    editor().userSetText("mygame|/maps/a.map");
    platform.errors.clear();
    alarm(20);
    editor().userDoubleClick();
    alarm(0);
    EXPECT_EQ(platform.errors, Lines{"Cannot save the game list \"" + listFile() + "\": " + why +
                                     ", not a game list. Nothing was written."});
    EXPECT_TRUE(fs::is_fifo(listFile()));
    EXPECT_EQ(chooser().items(), Lines{});
  }
}

// A list that was there but could not be read is replaced only when the user says so; the
// replacement can be read at the next start.
TEST_F(GameList, AListThatCouldNotBeReadIsReplacedOnlyAfterAsking) {
  makeDataFolder();
  writeFile(listFile(), "game|\n");
  fs::resize_file(listFile(), kGameListByteLimit + 1);
  start();
  ASSERT_EQ(platform.messages.size(), 1u);
  editor().userSetText("mygame|/maps/a.map");

  platform.confirmAnswers = {false};
  editor().userDoubleClick();
  ASSERT_EQ(platform.confirmations.size(), 1u);
  const auto& asked = platform.confirmations[0];
  EXPECT_EQ(asked.text, "The game list " + listFile() +
                            " could not be read when the program started, so the list shown "
                            "here does not hold its entries:\nCannot read the game list \"" +
                            listFile() +
                            "\": it is larger than 16 MB, more than a game list holds\nSaving "
                            "replaces that file with the list shown here.");
  EXPECT_EQ(asked.proceed, "Replace");
  EXPECT_EQ(asked.cancel, "Cancel");
  EXPECT_EQ(fs::file_size(listFile()), kGameListByteLimit + 1) << "Cancel replaced the list";
  EXPECT_EQ(chooser().items(), Lines{});
  EXPECT_EQ(platform.errors, Lines{});

  platform.confirmAnswers = {true};
  editor().userDoubleClick();
  EXPECT_EQ(platform.confirmations.size(), 2u);
  EXPECT_EQ(readFile(listFile()), "mygame|/maps/a.map\n");
  EXPECT_EQ(chooser().items(), Lines{"mygame|/maps/a.map"});
  // Once replaced, the list is the one shown: the next save asks nothing.
  editor().userDoubleClick();
  EXPECT_EQ(platform.confirmations.size(), 2u);

  // A link to a list that is gone loses nothing: no question.
  fs::remove(listFile());
  fs::create_symlink(listFile() + ".gone", listFile());
  start();
  editor().userSetText("mygame|/maps/a.map");
  editor().userDoubleClick();
  EXPECT_EQ(platform.confirmations.size(), 2u);
  EXPECT_EQ(readFile(listFile() + ".gone"), "mygame|/maps/a.map\n");
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// A list its owner may not read (mode 000) is saved with a new list's mode, so the next start
// reads it; a list of another mode keeps it. A normal user cannot read the 000 list at all and is
// asked first; root reads it.
TEST_F(GameList, AListItsOwnerCannotReadGetsTheModeOfANewOne) {
  const mode_t mask = umask(022);
  makeDataFolder();
  writeFile(listFile(), "oldgame|\n", 0);
  ASSERT_EQ(chmod(listFile().c_str(), 0), 0);
  start();
  const bool readable = geteuid() == 0;
  EXPECT_EQ(editor().lines(), readable ? Lines{"oldgame|"} : Lines{});
  platform.confirmAnswers = {true};
  editor().userSetText("mygame|");
  editor().userDoubleClick();
  EXPECT_EQ(platform.confirmations.size(), readable ? 0u : 1u);
  EXPECT_EQ(platform.errors, Lines{});
  EXPECT_EQ(modeOf(listFile()), 0644u);
  EXPECT_EQ(readFile(listFile()), "mygame|\n");

  ASSERT_EQ(chmod(listFile().c_str(), 0600), 0);
  editor().userDoubleClick();
  EXPECT_EQ(modeOf(listFile()), 0600u);
  umask(mask);
}

TEST_F(GameList, ADoubleClickSavesTheListWhichTheNextStartOffers) {
  start();
  const Lines lines = {"mygame -w | /maps/a.map", "", "  blanks kept  |", "last|a|b"};
  editor().userSetText("mygame -w | /maps/a.map\n\n  blanks kept  |\nlast|a|b");
  ASSERT_EQ(editor().lines(), lines);
  EXPECT_EQ(chooser().items(), Lines{}) << "the chooser took unsaved edits";

  editor().userDoubleClick();

  EXPECT_EQ(platform.errors, Lines{});
  EXPECT_EQ(readFile(listFile()), "mygame -w | /maps/a.map\n\n  blanks kept  |\nlast|a|b\n");
  EXPECT_EQ(chooser().items(), lines);
  EXPECT_EQ(fs::directory_iterator(home() + "/joymapx")->path(), listFile()) << "a stray file";

  start();
  EXPECT_EQ(editor().lines(), lines);
  EXPECT_EQ(chooser().items(), lines);
}

// A list with Latin-1 bytes (and a NUL) is shown with U+FFFD. The first save writes it that way,
// after keeping the file byte for byte beside it; the list read again then holds every entry.
TEST_F(GameList, AListThatIsNoUtf8IsKeptAsOrigBeforeTheFirstSaveReplacesIt) {
  using namespace std::string_literals;
  const std::string fffd = "\xef\xbf\xbd";
  const std::string latin1 = "caf\xe9|/maps/\xe9t\xe9.map\nplain|/maps/a.map\nnul\0"s;
  const Lines shown = {"caf" + fffd + "|/maps/" + fffd + "t" + fffd + ".map", "plain|/maps/a.map",
                       "nul" + fffd};
  makeDataFolder();
  // A copy of an earlier list is never overwritten.
  writeFile(listFile() + ".orig", "an earlier copy\n");
  writeFile(listFile(), latin1);
  start();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0],
            "The game list " + listFile() +
                " is not UTF-8 text: bytes that cannot be shown appear as \"" + fffd +
                "\". Before the first save replaces the list, the "
                "file is kept unchanged as " +
                listFile() + ".orig.1.");
  // The editor holds the file's own bytes; the widgetset shows them with U+FFFD.
  EXPECT_EQ(editor().lines(),
            (Lines{"caf\xe9|/maps/\xe9t\xe9.map", "plain|/maps/a.map", "nul\0"s}));

  editor().userSetText(editor().text() + "\nnewgame|/maps/new.map");
  editor().userDoubleClick();
  EXPECT_EQ(platform.errors, Lines{});
  Lines saved = shown;
  saved.push_back("newgame|/maps/new.map");
  EXPECT_EQ(readFile(listFile() + ".orig.1"), latin1);
  EXPECT_EQ(readFile(listFile() + ".orig"), "an earlier copy\n");
  EXPECT_EQ(readFile(listFile()), forms::joinLines(saved));
  EXPECT_EQ(editor().lines(), saved);
  EXPECT_EQ(chooser().items(), saved);

  // Saving a list that is UTF-8 copies nothing more, and no message comes at the next start.
  editor().userDoubleClick();
  EXPECT_FALSE(fs::exists(listFile() + ".orig.2"));
  platform.messages.clear();
  start();
  EXPECT_EQ(platform.messages, Lines{});
  EXPECT_EQ(editor().lines(), saved);
  EXPECT_EQ(chooser().items(), saved);
}

TEST_F(GameList, CtrlSInTheEditorSavesAsItsDoubleClickDoes) {
  start();
  editor().userSetText("mygame|/maps/a.map");
  EXPECT_TRUE(editor().userKey({"s", true}));
  EXPECT_EQ(readFile(listFile()), "mygame|/maps/a.map\n");
  EXPECT_EQ(chooser().items(), Lines{"mygame|/maps/a.map"});
}

// A file size limit makes every write of more than a few bytes fail, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

TEST_F(GameList, AFailedSaveKeepsTheOldListWholeAndTheChooserAsItWas) {
  makeDataFolder();
  const std::string old = "oldgame|/maps/old.map\n";
  writeFile(listFile(), old);
  start();
  editor().setLines(Lines(100, "newgame --with-a-long-command-line|/maps/new.map"));

  {
    FileSizeLimit limit(old.size());
    editor().userDoubleClick();
  }

  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_NE(platform.errors[0].find("gamelist.tdl"), std::string::npos) << platform.errors[0];
  EXPECT_EQ(readFile(listFile()), old);
  EXPECT_EQ(chooser().items(), Lines{"oldgame|/maps/old.map"});
  EXPECT_EQ(editor().lines().size(), 100u) << "the editor keeps the user's edits";
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(home() + "/joymapx")) ++files;
  EXPECT_EQ(files, 1u) << "a temporary file is left";
}

const std::string kLongMap = "/" + std::string(254, 'a');  // 255 bytes

// How the entry is put before the double click.
enum class Then {
  Pick,         // the user picks it from the chooser
  EditAndPick,  // the editor is changed and not saved, then the user picks it
  TypeOther,    // the user types other text into the field and picks nothing
};

struct LaunchCase {
  const char* what;
  std::string entry;  // the one line of the game list at start-up
  Then then;
  std::vector<Argv> xterms;  // the arguments of every xterm started, in any order; "@" is $HOME
};

void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.what; }

const Argv kMyGame = {"-T", "mygame", "-e", "mygame"};

const LaunchCase kLaunches[] = {
    {"no \"|\": only the game, titled with the whole entry",
     "mygame -w",
     Then::Pick,
     {{"-T", "mygame -w", "-e", "mygame", "-w"}}},
    {"a closing \"|\": a loader without a file, then the game",
     "mygame|",
     Then::Pick,
     {{"-T", "", "-e", "loadmap", "-c"}, kMyGame}},
    {"two \"|\": the second belongs to the map part, which the shell then reads as a pipe",
     "mygame|/maps/a.map|cat",
     Then::Pick,
     {{"-T", "/maps/a.map|cat", "-e", "loadmap", "-c", "/maps/a.map"}, kMyGame}},
    {"a map part of 256 bytes loses its last one, in title and command alike",
     "mygame|" + kLongMap + "Z",
     Then::Pick,
     {{"-T", kLongMap, "-e", "loadmap", "-c", kLongMap}, kMyGame}},
    {"blanks around \"|\" stay in both titles",
     "mygame -w | /maps/a.map",
     Then::Pick,
     {{"-T", " /maps/a.map", "-e", "loadmap", "-c", "/maps/a.map"},
      {"-T", "mygame -w ", "-e", "mygame", "-w"}}},
    {"the map part is shell text: ~ expands in the command, not in the title",
     "mygame|~/maps/a.map",
     Then::Pick,
     {{"-T", "~/maps/a.map", "-e", "loadmap", "-c", "@/maps/a.map"}, kMyGame}},
    {"an empty entry: an empty title and nothing after -e", "", Then::Pick, {{"-T", "", "-e"}}},
    {"an unsaved editor: the chooser offers the saved entry",
     "mygame|/maps/old.map",
     Then::EditAndPick,
     {{"-T", "/maps/old.map", "-e", "loadmap", "-c", "/maps/old.map"}, kMyGame}},
    {"typed text with no item selected starts nothing", "mygame|/maps/a.map", Then::TypeOther, {}},
};

class Launcher : public GameList, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launcher, StartsTheLoaderAndTheGameWithExactlyTheseArguments) {
  const LaunchCase& c = GetParam();
  makeDataFolder();
  writeFile(listFile(), c.entry + "\n");
  start();
  ASSERT_EQ(chooser().items(), Lines{c.entry});
  if (c.then == Then::EditAndPick) editor().setLines({"newgame|/maps/new.map"});
  chooser().userSelect(0);
  // Typing over the chosen item leaves no item chosen.
  if (c.then == Then::TypeOther) chooser().userType("othergame");
  // None of these maps is there; the user starts the game all the same.
  platform.confirmAnswers = {true};

  chooser().userDoubleClick();

  EXPECT_EQ(platform.errors, Lines{});
  EXPECT_EQ(runnerStarts(), static_cast<int>(c.xterms.size()));
  std::vector<Argv> xterms = c.xterms;
  for (Argv& args : xterms) {
    for (std::string& arg : args) {
      if (arg.starts_with('@')) arg = home() + arg.substr(1);
    }
  }
  const std::vector<Record> expected = withWhatXtermRuns(xterms);
  EXPECT_EQ(waitForRuns(expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, Launcher, ::testing::ValuesIn(kLaunches));

TEST_F(GameList, ReturnInTheChooserStartsTheGameAsItsDoubleClickDoes) {
  makeDataFolder();
  writeFile(listFile(), "mygame|/maps/a.map\n");
  start();
  chooser().userSelect(0);
  platform.confirmAnswers = {true};  // the map is no file here
  EXPECT_TRUE(chooser().userKey({"Return"}));
  EXPECT_EQ(platform.errors, Lines{});
  const std::vector<Record> expected =
      withWhatXtermRuns({{"-T", "/maps/a.map", "-e", "loadmap", "-c", "/maps/a.map"}, kMyGame});
  EXPECT_EQ(waitForRuns(expected.size()), expected);
}

// A game whose command line the system would refuse starts nothing, not even its loader, and
// the message names the entry by its beginning.
TEST_F(GameList, AnEntryTooLongForTheSystemStartsNeitherLoaderNorGame) {
  makeDataFolder();
  const std::string entry = "mygame " + std::string(70000, 'x') + "|/maps/a.map";
  writeFile(listFile(), entry + "\n");
  start();
  chooser().userSelect(0);
  platform.confirmAnswers = {true, true};
  chooser().userDoubleClick();
  EXPECT_EQ(runnerStarts(), 0);
  EXPECT_EQ(platform.confirmations.size(), 0u) << "asked before the sizes were checked";
  ASSERT_EQ(platform.errors.size(), 1u);
  const std::string shown = entry.substr(0, 60) + "\u2026";
  EXPECT_TRUE(platform.errors[0].starts_with("The game \"" + shown +
                                             "\" cannot be started: its command line is 140,"))
      << platform.errors[0].substr(0, 200);
  EXPECT_TRUE(
      platform.errors[0].ends_with(" bytes the system takes in one argument. Nothing "
                                   "was started."))
      << platform.errors[0].substr(0, 200);
}

TEST(MapFileOfPart, TheFileTheShellHandsTheLoader) {
  struct Case {
    const char* part;
    std::optional<std::string> file;
  } cases[] = {
      {"/maps/a.map", "/maps/a.map"},
      {" /maps/a.map ", "/maps/a.map"},
      {"~/maps/a.map", "/home/u/maps/a.map"},
      {"~", "/home/u"},
      {"'~/maps/a.map'", "~/maps/a.map"},
      {"-v '/my maps/a b.map'", "/my maps/a b.map"},
      {"\"/my maps/\"a.map", "/my maps/a.map"},
      {"", ""},
      {"   ", ""},
      {"'/open quote", std::nullopt},
      {"$HOME/a.map", std::nullopt},
      {"/maps/a.map|cat", std::nullopt},
      {"/maps/$(id -u).map", std::nullopt},
      {"/maps/*.map", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(mapFileOfPart(c.part, "/home/u"), c.file) << c.part;
}

// A game's map is checked before either window opens; Cancel starts neither.
TEST_F(GameList, AGamesMapIsCheckedBeforeTheLoaderAndTheGameStart) {
  makeDataFolder();
  writeFile(home() + "/joymapx/clean.map",
            "axis vendor=0x1234 product=0x0001 src=0 target=joyaxis axis=0\n");
  writeFile(home() + "/joymapx/digit.map",
            "button vendor=0x1234 product=0x0001 src=3  target=kbd button=\"1 REL 1\"\n");
  writeFile(listFile(), "mygame|~/joymapx/digit.map\nmygame|~/joymapx/clean.map\n");
  start();

  chooser().userSelect(0);
  chooser().userDoubleClick();
  ASSERT_EQ(platform.confirmations.size(), 1u);
  EXPECT_NE(
      platform.confirmations[0].text.find("line 1, B4: joymap has no key 1; type [num1] for it"),
      std::string::npos)
      << platform.confirmations[0].text;
  EXPECT_EQ(runnerStarts(), 0);

  chooser().userSelect(1);
  chooser().userDoubleClick();
  EXPECT_EQ(platform.confirmations.size(), 1u);
  const std::vector<Record> expected = withWhatXtermRuns(
      {{"-T", "~/joymapx/clean.map", "-e", "loadmap", "-c", home() + "/joymapx/clean.map"},
       kMyGame});
  EXPECT_EQ(waitForRuns(expected.size()), expected);
  EXPECT_TRUE(platform.errors.empty());
}

}  // namespace
}  // namespace tandrel::testing
