// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Before the loader's xterm is started, the program makes sure that xterm, joymap's loader and a
// writable uinput device are there, and says what is missing instead of starting a window that
// closes at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "launch_records.h"

namespace fs = std::filesystem;

namespace tandrel::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kNoXterm = "xterm is not installed: apt install xterm";
constexpr const char* kNoLoader = "joymap's loader loadmap is not installed or not on PATH";
constexpr const char* kNoUinput = "joymap's loader will fail to create its joystick: ";

class LoaderNeeds : public LaunchFixture {
 protected:
  // The stand-ins and the installed scripts alone: the system's own xterm is out of reach.
  void withoutSystemFolders() { path_.emplace("PATH", stubs() + ":" + home() + "/bin"); }
  void useUinput(const std::string& path) { uinput_.emplace("TANDREL_UINPUT", path); }

  // A map joymap would accept, so only the loader's needs are asked about.
  std::string cleanMap() {
    const std::string map = home() + "/a.map";
    writeFile(map, "axis vendor=0x1234 product=0x0001 src=0 target=joyaxis axis=0\n");
    return map;
  }

  void startLoaderOn(const std::string& map) {
    platform.fileAnswers.push_back(map);
    jsctl().control<forms::Button>("loadmap").userClick();
  }
  void startGame(const std::string& entry) {
    jsctl().rungame.assignItems({entry});
    jsctl().rungame.userSelect(0);
    jsctl().rungame.userDoubleClick();
  }

  std::optional<ScopedEnv> path_;
  std::optional<ScopedEnv> uinput_;
};

std::vector<Record> loaderOn(const std::string& map) {
  return withWhatXtermRuns({{"-T",
                             "loadmap " + map.substr(map.rfind('/') + 1) + " (" +
                                 map.substr(0, map.rfind('/') + 1) + ") ",
                             "-e", "loadmap", "-c", map}});
}

TEST_F(LoaderNeeds, WithoutXtermNothingStartsAndTheMessageSaysHowToGetIt) {
  fs::remove(stubs() + "/xterm");
  withoutSystemFolders();
  start();

  startLoaderOn("/maps/a.map");
  startGame("mygame");
  startGame("mygame|/maps/a.map");

  EXPECT_EQ(platform.messages, Lines(3, kNoXterm));
  EXPECT_TRUE(platform.confirmations.empty());
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_EQ(runnerStarts(), 0);
}

TEST_F(LoaderNeeds, WithoutTheLoaderNeitherItNorTheGameStarts) {
  fs::remove(stubs() + "/loadmap");
  withoutSystemFolders();
  start();

  startLoaderOn("/maps/a.map");
  startGame("mygame|/maps/a.map");
  ASSERT_EQ(platform.messages.size(), 2u);
  for (const std::string& message : platform.messages) {
    EXPECT_TRUE(message.starts_with(kNoLoader)) << message;
    EXPECT_NE(message.find("README"), std::string::npos) << message;
  }
  EXPECT_EQ(runnerStarts(), 0);

  // A game without a map needs no loader (the system's folders back for the stand-ins' tools).
  path_.reset();
  startGame("mygame");
  EXPECT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(waitForRuns(2), withWhatXtermRuns({{"-T", "mygame", "-e", "mygame"}}));
}

// A uinput device the loader could not write: the user may start anyway (the loader may run
// with raised rights), or cancel and start nothing.
TEST_F(LoaderNeeds, AnUnwritableUinputDeviceAsksAndStartAnywayStartsTodaysCommand) {
  fs::create_directory(home() + "/folder");
  ASSERT_EQ(mkfifo((home() + "/fifo").c_str(), 0600), 0);  // no reader: cannot be opened
  const struct {
    std::string path;
    std::string reason;
  } devices[] = {
      {home() + "/missing", home() + "/missing does not exist"},
      {home() + "/folder", home() + "/folder cannot be opened for writing (Is a directory)"},
      {home() + "/fifo", home() + "/fifo cannot be opened for writing (No such device or address)"},
  };
  start();
  for (const auto& device : devices) {
    useUinput(device.path);
    platform.confirmations.clear();
    platform.confirmAnswers = {false};
    startLoaderOn("/maps/a.map");
    ASSERT_EQ(platform.confirmations.size(), 1u) << device.path;
    const auto& asked = platform.confirmations[0];
    EXPECT_TRUE(asked.text.starts_with(kNoUinput + device.reason + ".\n")) << asked.text;
    EXPECT_NE(asked.text.find("modprobe uinput"), std::string::npos);
    EXPECT_EQ(asked.proceed, "Start anyway");
    EXPECT_EQ(asked.cancel, "Cancel");
    EXPECT_EQ(runnerStarts(), 0) << device.path;
  }

  platform.confirmAnswers = {true};
  const std::string map = cleanMap();
  startLoaderOn(map);
  EXPECT_EQ(runnerStarts(), 1);
  EXPECT_EQ(waitForRuns(2), loaderOn(map));
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(LoaderNeeds, WithEverythingThereNothingIsAskedOrSaid) {
  start();
  const std::string map = cleanMap();
  startLoaderOn(map);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.confirmations.empty());
  EXPECT_EQ(waitForRuns(2), loaderOn(map));
}

}  // namespace
}  // namespace tandrel::testing
