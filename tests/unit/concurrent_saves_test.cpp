// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Two instances of the program saving the same map and the same game list at the same moment:
// every save replaces the file whole, so whichever comes last wins and the file is always one
// instance's whole text, never a mixture, and no temporary file is left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_fixture.h"

namespace fs = std::filesystem;

namespace tandrel::testing {
namespace {

constexpr const char* kOneStick =
    "#!/bin/sh\necho '\"Flight Stick\":0,1,6:288,289,290,291:vendor=0x1234 product=0x0001'\n";

class ConcurrentSaves : public ProgramFixture {
 protected:
  std::string datadir() const { return home() + "/joymapx"; }
  std::string sharedMap() const { return datadir() + "/shared.map"; }
  std::string gameList() const { return datadir() + "/gamelist.tdl"; }
  std::string soloMap(char instance) const {
    return home() + "/solo-" + std::string(1, instance) + ".map";
  }
  static std::string listOf(char instance) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
      text += std::string(1, instance) + "game --entry " + std::to_string(i) + "|/maps/" +
              std::string(1, instance) + ".map\n";
    }
    return text;
  }

  void saveMap(const std::string& path) {
    platform.fileAnswers.push_back(path);
    jsctl().control<forms::Button>("savemapbut").userClick();
  }

  // The instance's work, in a process of its own: its own editor state, one save of the map to
  // a file of its own to show what it writes, then once `go` is readable, saves of the shared
  // map and the game list in turn. The exit status tells whether every save went without error.
  [[noreturn]] void runInstance(char instance, int go) {
    Tjsctl& w = jsctl();
    const std::string deadzone = instance == 'A' ? "10" : "20";
    for (int axis = 0; axis < 18; ++axis) {
      w.axdis_tab[axis]->userSelect(0);
      w.dz_tab[axis]->userSetText(deadzone);
    }
    const std::string list = listOf(instance);
    w.gamelist.userSetText(list.substr(0, list.size() - 1));  // as typed: no empty last line
    platform.confirmAnswers.assign(1000, true);
    saveMap(soloMap(instance));
    char byte;
    if (read(go, &byte, 1) != 1) _exit(2);
    for (int i = 0; i < 40; ++i) {
      saveMap(sharedMap());
      w.gamelist.userDoubleClick();
    }
    _exit(platform.errors.empty() ? 0 : 1);
  }
};

TEST_F(ConcurrentSaves, TwoInstancesLeaveOneWholeFileEach) {
  writeStub("joyls.sh", kOneStick);
  start();
  jsctl().jsdisp.userDoubleClick();
  ASSERT_EQ(platform.errors, std::vector<std::string>{});
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> instances;
  for (const char instance : {'A', 'B'}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(go[1]);
      runInstance(instance, go[0]);
    }
    instances.push_back(pid);
  }
  close(go[0]);
  // Both start saving at once.
  ASSERT_EQ(write(go[1], "AB", 2), 2);
  close(go[1]);
  const std::string listA = listOf('A');
  const std::string listB = listOf('B');
  // Meanwhile every look at the list finds one whole list, or none before the first save.
  int looks = 0;
  int torn = 0;
  for (size_t running = instances.size(); running > 0;) {
    for (pid_t& pid : instances) {
      int status = 0;
      if (pid < 0 || waitpid(pid, &status, WNOHANG) != pid) continue;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      pid = -1;
      --running;
    }
    if (!fs::exists(gameList())) continue;
    const std::string seen = readFile(gameList());
    ++looks;
    torn += seen != listA && seen != listB;
  }
  EXPECT_EQ(torn, 0) << "of " << looks << " looks at the list";

  const std::string mapA = readFile(soloMap('A'));
  const std::string mapB = readFile(soloMap('B'));
  ASSERT_NE(mapA, mapB);
  const std::string map = readFile(sharedMap());
  EXPECT_TRUE(map == mapA || map == mapB) << map.substr(0, 300);
  const std::string list = readFile(gameList());
  EXPECT_TRUE(list == listA || list == listB) << list.size() << " bytes: " << list.substr(0, 100);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(datadir())) {
    files.push_back(entry.path().filename());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"gamelist.tdl", "shared.map"}));
}

}  // namespace
}  // namespace tandrel::testing
