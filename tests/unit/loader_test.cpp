// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Loader control: "Start loadmap -c " hands xterm the title and the loader's arguments exactly,
// whatever the map's path holds; "Stop loadmap" ends loaders and nothing else.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/running_loaders.h"
#include "launch/shell_quote.h"
#include "launch_records.h"
#include "runtime/workspace.h"

namespace fs = std::filesystem;

namespace tandrel::testing {
namespace {

using namespace std::chrono_literals;

// Texts that the shell would take apart, expand or run if they were not quoted right.
const std::string kAwkward[] = {
    "",
    "plain",
    "two  blanks",
    " leading and trailing ",
    "it's",
    "''",
    "say \"hi\"",
    "$HOME $(id -u) `id` ${PATH}",
    "a;b && c | d > e < f",
    "*?[a-z]",
    "back\\slash \\n \\",
    "-n",
    "tab\there\nline feed",
    "~/x !! #comment",
};

TEST(ShellQuote, BashReadsBackExactlyTheText) {
  for (const std::string& text : kAwkward) {
    const std::string command = "printf %s " + shellQuote(text);
    const char* argv[] = {"/bin/bash", "-c", command.c_str(), nullptr};
    char* out = nullptr;
    int status = 0;
    ASSERT_TRUE(g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr,
                             nullptr, &out, nullptr, &status, nullptr));
    EXPECT_EQ(out, text) << command;
    g_free(out);
  }
}

struct MapCase {
  const char* path;   // "@" is $HOME
  const char* title;  // the window title xterm gets
};

// Each path would reach xterm altered, split or not at all if a piece were passed unquoted.
const MapCase kMaps[] = {
    {"/maps/my maps/stick one.map", "loadmap stick one.map (/maps/my maps/) "},
    {"/maps/two  blanks/a  b.map", "loadmap a  b.map (/maps/two  blanks/) "},
    {"/maps/it's/say \"hi\" 'there'.map", "loadmap say \"hi\" 'there'.map (/maps/it's/) "},
    {"/maps/$HOME/$(id -u)`id`.map", "loadmap $(id -u)`id`.map (/maps/$HOME/) "},
    {"/maps/a; touch @/pwned;/b;c.map", "loadmap b;c.map (/maps/a; touch @/pwned;/) "},
    // st*r.map matches the file star.map made beside it, so an unquoted glob would expand.
    {"@/globs/st*r.map", "loadmap st*r.map (@/globs/) "},
    {"/maps/back\\slash/a\\nb\\.map", "loadmap a\\nb\\.map (/maps/back\\slash/) "},
    {"/maps/-T x/-e.map", "loadmap -e.map (/maps/-T x/) "},
    {"-rv.map", "loadmap -rv.map () "},
    {"/root.map", "loadmap root.map (/) "},
    {"/maps/tab\there/line\nfeed.map", "loadmap line\nfeed.map (/maps/tab\there/) "},
};

void PrintTo(const MapCase& map, std::ostream* out) { *out << ::testing::PrintToString(map.path); }

class StartLoader : public LaunchFixture, public ::testing::WithParamInterface<MapCase> {};

TEST_P(StartLoader, XtermGetsTheTitleAndTheLoaderExactly) {
  const std::string path = expandAt(GetParam().path, home());
  fs::create_directory(home() + "/globs");
  writeFile(home() + "/globs/star.map", "");
  start();
  platform.fileAnswers.push_back(path);
  // None of these maps is there; the user starts the loader all the same.
  platform.confirmAnswers = {true};

  jsctl().control<forms::Button>("loadmap").userClick();

  ASSERT_EQ(platform.confirmations.size(), 1u);
  EXPECT_EQ(platform.confirmations[0].text.find("The map " + path + " cannot be read: "), 0u)
      << platform.confirmations[0].text;
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_EQ(runnerStarts(), 1);
  const Argv xterm = {"-T", expandAt(GetParam().title, home()), "-e", "loadmap", "-c", path};
  const std::vector<Record> expected = withWhatXtermRuns({xterm});
  EXPECT_EQ(waitForRuns(expected.size()), expected);
  EXPECT_FALSE(fs::exists(home() + "/pwned"));
}

INSTANTIATE_TEST_SUITE_P(Paths, StartLoader, ::testing::ValuesIn(kMaps));

TEST_F(LaunchFixture, StartLoaderOpensTheDialogInTheDataFolderAndCancelStartsNothing) {
  start();
  jsctl().control<forms::Button>("loadmap").userClick();

  ASSERT_EQ(platform.dialogsShown.size(), 1u);
  EXPECT_EQ(platform.dialogsShown[0].kind, forms::FileDialog::Kind::Open);
  EXPECT_EQ(platform.dialogsShown[0].initialDir, home() + "/joymapx");
  EXPECT_EQ(runnerStarts(), 0);
  EXPECT_TRUE(platform.errors.empty());
}

TEST_F(LaunchFixture, WithoutRunitTheClickEndsInTheErrorDialog) {
  start();
  fs::remove(home() + "/bin/runit.sh");
  platform.fileAnswers.push_back("/maps/a.map");
  platform.confirmAnswers = {true};
  jsctl().control<forms::Button>("loadmap").userClick();
  jsctl().control<forms::Button>("exitmap").userClick();

  EXPECT_EQ(platform.errors, std::vector<std::string>(2, scriptGoneError("runit.sh")));
}

const std::string kCleanMap =
    "# a map joymap runs\n"
    "axis vendor=0x1234 product=0x0001 src=0 target=joyaxis axis=0  #   X axis\n"
    "button vendor=0x1234 product=0x0001 src=1  target=kbd button=\"f1 REL f1\" #|[f1]\n";

// The map is checked before any terminal window opens: a clean one starts as it always did, one
// with findings or one that cannot be read only when the user says so.
TEST_F(LaunchFixture, StartLoaderChecksTheMapFirst) {
  start();
  const std::string clean = home() + "/joymapx/clean.map";
  writeFile(clean, kCleanMap);
  platform.fileAnswers.push_back(clean);
  jsctl().control<forms::Button>("loadmap").userClick();
  EXPECT_TRUE(platform.confirmations.empty());
  const std::vector<Record> expected = withWhatXtermRuns(
      {{"-T", "loadmap clean.map (" + home() + "/joymapx/) ", "-e", "loadmap", "-c", clean}});
  EXPECT_EQ(waitForRuns(expected.size()), expected);

  const std::string handWritten = home() + "/joymapx/hand written.map";
  writeFile(handWritten, kCleanMap +
                             "button vendor=0x1234 product=0x0001 src=1 flags=shift  target=kbd "
                             "button=\"f2 REL f2\"\n");
  const std::string folder = home() + "/joymapx/folder.map";
  fs::create_directory(folder);
  struct Case {
    std::string path;
    std::string said;
  } cases[] = {
      {handWritten,
       "joymap would not run the map " + handWritten +
           " as meant.\n\njoymap refuses the whole map for:\n  line 4, B2 shifted: flags=shift: "
           "joymap reads shift as a keyword; quote it: flags=\"shift\"\n"},
      {home() + "/joymapx/missing.map",
       "The map " + home() + "/joymapx/missing.map cannot be read: No such file or directory."},
      {folder, "The map " + folder + " cannot be read: it is a folder."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    platform.confirmations.clear();
    platform.fileAnswers.push_back(c.path);
    jsctl().control<forms::Button>("loadmap").userClick();  // no answer: Cancel
    ASSERT_EQ(platform.confirmations.size(), 1u);
    EXPECT_EQ(platform.confirmations[0].text.find(c.said), 0u) << platform.confirmations[0].text;
    EXPECT_EQ(platform.confirmations[0].proceed, "Start anyway");
    EXPECT_EQ(platform.confirmations[0].cancel, "Cancel");
    EXPECT_EQ(runnerStarts(), 1) << "Cancel started a loader";
  }

  platform.fileAnswers.push_back(handWritten);
  platform.confirmAnswers = {true};
  jsctl().control<forms::Button>("loadmap").userClick();
  EXPECT_EQ(runnerStarts(), 2);
  EXPECT_TRUE(platform.errors.empty());
}

// Processes started by the test itself, so that it can tell how each ended; whatever is still
// running at the end is killed by its pid.
class StopLoaders : public LaunchFixture {
 protected:
  ~StopLoaders() override {
    for (pid_t pid : running_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  // Every stand-in waits on the FIFO without a child process of its own, so a signal to it ends
  // the whole run.
  void SetUp() override {
    ASSERT_EQ(mkfifo((home() + "/fifo").c_str(), 0600), 0);
    for (const char* name : {"loadmap", "sleeper", "loadmapper"}) {
      writeStub(name, "#!/bin/bash\nread -r -t 30 _ <>\"$HOME/fifo\"\n");
    }
  }

  // Starts the stand-in with default handling of the hang-up signal, whatever the test runner
  // inherited, and waits until the kernel knows the process by the stand-in's name.
  pid_t spawn(const std::string& name, const Argv& args) {
    const std::string program = stubs() + "/" + name;
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t set;
    sigemptyset(&set);
    posix_spawnattr_setsigmask(&attr, &set);
    sigaddset(&set, SIGHUP);
    posix_spawnattr_setsigdefault(&attr, &set);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (failed) {
      ADD_FAILURE() << "cannot start " << program;
      return -1;
    }
    running_.push_back(pid);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (comm(pid) != name && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(comm(pid), name);
    return pid;
  }

  // How the process ended (its wait status), or nothing when it still runs after the timeout.
  std::optional<int> waitForEnd(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        std::erase(running_, pid);
        return status;
      }
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      std::this_thread::sleep_for(10ms);
    }
  }

 private:
  static std::string comm(pid_t pid) {
    try {
      std::string name = readFile("/proc/" + std::to_string(pid) + "/comm");
      if (!name.empty() && name.back() == '\n') name.pop_back();
      return name;
    } catch (const std::exception&) {
      return {};
    }
  }

  std::vector<pid_t> running_;
};

TEST_F(StopLoaders, HangsUpEveryLoaderAndNoOtherProcess) {
  if (userRunsLoadmap())
    GTEST_SKIP() << "a loader of this user runs; stopping it is not ours to do";
  start();
  const pid_t loaders[] = {spawn("loadmap", {"-c", "/maps/a.map"}), spawn("loadmap", {})};
  // Both have loadmap in their command lines; neither is a loader.
  const pid_t bystanders[] = {spawn("sleeper", {"loadmap"}), spawn("loadmapper", {"loadmap"})};

  jsctl().control<forms::Button>("exitmap").userClick();

  EXPECT_TRUE(platform.errors.empty());
  EXPECT_EQ(runnerStarts(), 1);
  for (pid_t pid : loaders) {
    const std::optional<int> status = waitForEnd(pid, 5s);
    ASSERT_TRUE(status) << "loader " << pid << " still runs";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) << "status " << *status;
  }
  // The loaders' ends show that the signals went out; the others had every chance to get one.
  for (pid_t pid : bystanders) EXPECT_FALSE(waitForEnd(pid, 300ms)) << pid << " has ended";
}

// What "Stop loadmap" did is said beside it: the loaders that ran when it was pressed.
TEST_F(StopLoaders, TellsWhetherALoaderRan) {
  if (userRunsLoadmap())
    GTEST_SKIP() << "a loader of this user runs; stopping it is not ours to do";
  start();
  forms::Button& stop = jsctl().control<forms::Button>("exitmap");
  stop.userClick();
  const pid_t one = spawn("loadmap", {});
  stop.userClick();
  ASSERT_TRUE(waitForEnd(one, 5s));
  spawn("loadmap", {});
  spawn("loadmap", {"-c", "/maps/b.map"});
  stop.userClick();
  ASSERT_EQ(platform.notices.size(), 3u);
  EXPECT_EQ(platform.notices[0].control, "exitmap");
  EXPECT_EQ(platform.notices[0].text, "No loader was running");
  EXPECT_EQ(platform.notices[1].text, "Stopped the loader");
  EXPECT_EQ(platform.notices[2].text, "Stopped 2 loaders");
}

// A game with a map while a loader started from this window still runs: the user says whether
// that loader stops first, runs on beside the game's, or nothing starts.
TEST_F(StopLoaders, AGameWithAMapAsksAboutTheLoaderStartedHere) {
  if (userRunsLoadmap())
    GTEST_SKIP() << "a loader of this user runs; stopping it is not ours to do";
  start();
  const std::string map = home() + "/joymapx/clean.map";
  writeFile(map, kCleanMap);
  jsctl().gamelist.setLines({"mygame|" + map, "mygame"});
  jsctl().gamelist.userDoubleClick();
  auto runGame = [&](int item) {
    jsctl().rungame.userSelect(item);
    jsctl().rungame.userDoubleClick();
  };

  // A loader that this window did not start asks nothing.
  const pid_t elsewhere = spawn("loadmap", {});
  runGame(0);
  EXPECT_TRUE(platform.choices.empty());
  EXPECT_EQ(runnerStarts(), 2);
  jsctl().control<forms::Button>("exitmap").userClick();
  EXPECT_EQ(runnerStarts(), 3);
  // The stop runs in the background: it is over once that loader has ended.
  ASSERT_TRUE(waitForEnd(elsewhere, 5s));

  // Started from here: the stand-in loader waits until it is hung up.
  platform.fileAnswers.push_back(map);
  jsctl().control<forms::Button>("loadmap").userClick();
  EXPECT_EQ(runnerStarts(), 4);
  auto loadersRun = [](size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (runningLoaders().size() != count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(10ms);
    }
    return runningLoaders().size() == count;
  };
  ASSERT_TRUE(loadersRun(1));

  runGame(1);  // no map: nothing to ask
  EXPECT_TRUE(platform.choices.empty());
  EXPECT_EQ(runnerStarts(), 5);

  runGame(0);  // no answer: Cancel
  ASSERT_EQ(platform.choices.size(), 1u);
  EXPECT_EQ(platform.choices[0].answers,
            (std::vector<std::string>{"Stop it and start the game's", "Start both", "Cancel"}));
  EXPECT_NE(platform.choices[0].text.find("still running"), std::string::npos);
  EXPECT_EQ(runnerStarts(), 5);

  platform.choiceAnswers = {1};  // start both
  runGame(0);
  EXPECT_EQ(runnerStarts(), 7);
  ASSERT_TRUE(loadersRun(2));
  const std::vector<pid_t> both = runningLoaders();

  platform.choiceAnswers = {0};  // stop them first
  runGame(0);
  EXPECT_EQ(platform.choices.size(), 3u);
  EXPECT_EQ(runnerStarts(), 9);
  ASSERT_TRUE(loadersRun(1));
  const std::vector<pid_t> after = runningLoaders();
  for (pid_t pid : both) EXPECT_EQ(std::count(after.begin(), after.end(), pid), 0) << pid;

  // The game's loader runs now, started from here: the next game asks again.
  runGame(0);
  EXPECT_EQ(platform.choices.size(), 4u);
  jsctl().control<forms::Button>("exitmap").userClick();
  EXPECT_TRUE(loadersRun(0));
  EXPECT_TRUE(platform.errors.empty());
}

}  // namespace
}  // namespace tandrel::testing
