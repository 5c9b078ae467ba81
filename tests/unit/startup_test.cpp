// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Start-up: the order of the windows, the workspace folders and the two fatal paths.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string_view>
#include <utility>

#include "support/program_fixture.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;
using testing::ProgramFixture;
using testing::writeFile;

// The tests share what ProgramFixture gives them: home() is the scratch HOME, start() runs the
// start-up and hands back the program, and platform records what reached the desktop (windows,
// messages, icon, loop runs) for the checks.
class Startup : public ProgramFixture {};

bool isDir(const std::string& path) { return fs::is_directory(path); }

TEST_F(Startup, CreatesBothFoldersInstallsScriptsAndCreatesWindowsInOrder) {
  Program& program = start();
  EXPECT_TRUE(program.started());
  EXPECT_TRUE(program.application.scaled());
  EXPECT_EQ(platform.attachedForms, (std::vector<std::string>{"jsctl", "stickpic", "gplv3"}));
  EXPECT_EQ(program.application.mainForm(), &program.jsctl);
  EXPECT_TRUE(isDir(home() + "/bin"));
  EXPECT_TRUE(isDir(home() + "/joymapx"));
  EXPECT_EQ(program.workspace.homedir, home());
  // bindir carries a closing slash and datadir does not, so code that appends a file name has to
  // treat the two differently.
  EXPECT_EQ(program.workspace.bindir, home() + "/bin/");
  EXPECT_EQ(program.workspace.datadir, home() + "/joymapx");
  for (const char* script : {"joyls.sh", "joyaxes.sh", "runit.sh"}) {
    struct stat st;
    ASSERT_EQ(::stat((home() + "/bin/" + script).c_str(), &st), 0) << script;
    // The mask 07777 keeps the set-id and sticky bits as well, so the mode must be exactly rwx for
    // the owner and nothing else.
    EXPECT_EQ(st.st_mode & 07777, 0700u) << script;
  }
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(program.run(), 0);
  EXPECT_EQ(platform.loopRuns, 1);
  EXPECT_TRUE(program.jsctl.visible());
}

// The help window's client area is 1294 x 966 and opens centred on the main window; the
// widgetset then keeps both inside the screen's work area.
TEST_F(Startup, TheHelpWindowOpensCentredOnTheMainWindow) {
  Program& program = start();
  const forms::Bounds main = program.jsctl.bounds();
  const forms::Bounds help = program.stickpic.bounds();
  EXPECT_EQ(help.width, 1294);
  EXPECT_EQ(help.height, 966);
  // Twice the centre, so that an odd difference of sizes needs no rounding.
  EXPECT_NEAR(2 * help.left + help.width, 2 * main.left + main.width, 1);
  // The tolerance of 1 covers a half pixel: with a main top of 100 and height of 801 the doubled
  // centre is 1001, the help top would be 17.5, and 17 or 18 gives 1000 or 1002.
  EXPECT_NEAR(2 * help.top + help.height, 2 * main.top + main.height, 1);
}

TEST_F(Startup, EveryWindowGetsTheIconAtTheSizesWindowManagersShowBeforeTheFirstWindowIsShown) {
  start();
  std::vector<std::pair<int, int>> sizes;
  for (const forms::IconImage& image : platform.icon) {
    sizes.emplace_back(image.width, image.height);
    // Four bytes a pixel, so 16 x 16 needs 1024. The cast comes first so that the whole product is
    // computed as size_t.
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
    // The picture is drawn, not blank: a good part of it is opaque.
    std::size_t opaque = 0;
    // Alpha is the last byte of each RGBA pixel, hence the start at 3. Without the cast to
    // unsigned char, 0xFF would read as -1 where char is signed and never equal 255.
    for (std::size_t at = 3; at < image.rgba.size(); at += 4) {
      opaque += static_cast<unsigned char>(image.rgba[at]) == 255;
    }
    // The first division gives pixels, the second a quarter of them: at 16 x 16 more than 64 of
    // the 256 must be opaque.
    EXPECT_GT(opaque, image.rgba.size() / 4 / 4) << image.width;
  }
  EXPECT_EQ(sizes,
            (std::vector<std::pair<int, int>>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
  EXPECT_EQ(platform.formsBeforeIcon, 0u);
}

struct FatalCase {
  const char* what;
  const char* fileInTheWay;  // a regular file where a folder has to go; "" for HOME itself
  const char* message;
  // True only when joymapx is what fails, since bin is made before it.
  bool binDirMade;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.what; }
};

// The leading :: is needed: inside tandrel, plain testing means the project's own
// tandrel::testing.
class StartupFatal : public ProgramFixture, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(StartupFatal, ShowsTheMessageAndEndsWithoutLaterSteps) {
  const FatalCase& c = GetParam();
  // A level below the fixture's home, so that HOME itself can be a regular file in one case.
  std::string fakeHome = home() + "/home";
  if (std::string(c.fileInTheWay).empty()) {
    writeFile(fakeHome, "not a folder");
  } else {
    fs::create_directory(fakeHome);
    writeFile(fakeHome + "/" + c.fileInTheWay, "not a folder");
  }
  // Set before start(), which takes HOME from the environment, and kept until the test ends.
  testing::ScopedEnv homeVar("HOME", fakeHome);
  Program& program = start();
  // An ASSERT, because the next line reads element 0.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], c.message + fakeHome);
  EXPECT_FALSE(program.started());
  EXPECT_TRUE(program.application.terminated());
  // The third window, gplv3, is missing: start-up stops before it is attached.
  EXPECT_EQ(platform.attachedForms, (std::vector<std::string>{"jsctl", "stickpic"}));
  EXPECT_TRUE(program.workspace.datadir.empty());
  // Holds even where bin was made, so scripts are installed only after both folders exist. With
  // HOME a file, the path simply counts as not existing and nothing is thrown.
  EXPECT_FALSE(fs::exists(fakeHome + "/bin/joyls.sh"));
  EXPECT_EQ(isDir(fakeHome + "/bin"), c.binDirMade);
  EXPECT_NE(program.run(), 0);
  EXPECT_EQ(platform.loopRuns, 0);
}

// Messages are compared to the letter, doubled and closing blanks included; the path of HOME
// follows the closing blank. Each name becomes part of a test name, so it must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Paths, StartupFatal,
    ::testing::Values(
        FatalCase{"HomeIsAFile", "",
                  "Fatal error: Could not create bin dir in your $HOME: Make sure you can write "
                  "into it and have it in your $PATH ",
                  false},
        FatalCase{"BinIsAFile", "bin",
                  "Fatal error: Could not create bin dir in your $HOME: Make sure you can write "
                  "into it and have it in your $PATH ",
                  false},
        FatalCase{"JoymapxIsAFile", "joymapx",
                  "Fatal error: Could not create joymapx  dir in your $HOME: Make sure you can "
                  "write into it and have it in your $PATH ",
                  true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Startup, HomeWithClosingSlashWorks) {
  testing::ScopedEnv homeVar("HOME", home() + "/");
  Program& program = start();
  EXPECT_TRUE(program.started());
  // The paths are joined as plain text, so the slash doubles; the system reads "//" as one, as the
  // checks below show.
  EXPECT_EQ(program.workspace.bindir, home() + "//bin/");
  EXPECT_EQ(program.workspace.datadir, home() + "//joymapx");
  EXPECT_TRUE(isDir(home() + "/joymapx"));
  EXPECT_TRUE(fs::exists(home() + "/bin/joyaxes.sh"));
}

TEST_F(Startup, SymbolicLinksToFoldersCountAndASecondStartCreatesNothing) {
  const std::string elsewhere = home() + "/elsewhere";
  fs::create_directories(elsewhere + "/bin");
  fs::create_directories(elsewhere + "/data");
  fs::create_directory_symlink(elsewhere + "/bin", home() + "/bin");
  fs::create_directory_symlink(elsewhere + "/data", home() + "/joymapx");
  start();
  EXPECT_TRUE(fs::is_symlink(home() + "/bin"));
  EXPECT_TRUE(fs::is_symlink(home() + "/joymapx"));
  EXPECT_TRUE(fs::exists(elsewhere + "/bin/runit.sh"));

  // The iterator does not descend into linked folders, so their contents appear once, under
  // elsewhere. Its order is unspecified, hence the sort. Only paths are compared, not contents.
  auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(home())) names.push_back(e.path());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = entries();
  platform.attachedForms.clear();
  start();
  EXPECT_EQ(entries(), before);
  // The messages were not cleared between the starts, so this covers both.
  EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace tandrel
