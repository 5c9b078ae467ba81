// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The built program losing its X server while it waits for a helper script: it ends with
// status 1 at once, and the script it waited for, with what that started, ends with it instead
// of running on without anyone waiting for it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "gui/private_display.h"
#include "support/program_fixture.h"

extern char** environ;

namespace fs = std::filesystem;

namespace tandrel::gui {
namespace {

using namespace std::chrono_literals;

bool ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidField, command, state;
  if (!(stat >> pidField >> command >> state)) return true;
  return state == "Z" || state == "X";
}

// The exit status once the process has ended, or -1 when it runs on past the timeout.
int waitForEnd(pid_t pid, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) return -1;
    std::this_thread::sleep_for(5ms);
  }
  return status;
}

TEST(DisplayLost, TheProgramEndsAndStopsTheScriptItWaitsFor) {
  const testing::TempDir home;
  const std::string pids = home.path() + "/pids";
  fs::create_directories(home.path() + "/bin");
  // A lister that never ends, with a job of its own in the background, and that takes the X
  // server away as it starts: the busy pointer the program shows a quarter of a second into the
  // run is then the first request to find the connection gone.
  testing::writeFile(home.path() + "/bin/joyls.sh",
                     "#!/bin/bash\nkill -KILL \"$X_SERVER\"\nsleep 1000 &\necho $$ $! >\"" + pids +
                         ".tmp\"\nmv \"" + pids + ".tmp\" \"" + pids +
                         "\"\nwhile :; do sleep 0.1; done\n",
                     0700);
  pid_t program = -1;
  {
    const PrivateDisplay display;
    std::vector<std::string> environment = {
        "HOME=" + home.path(), "DISPLAY=" + display.name(), "NO_AT_BRIDGE=1",
        "X_SERVER=" + std::to_string(display.pid()), std::string("PATH=") + std::getenv("PATH")};
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(TANDREL_PROGRAM), nullptr};
    ASSERT_EQ(posix_spawn(&program, TANDREL_PROGRAM, nullptr, nullptr, argv, envp.data()), 0);
    // Its window made active, which runs discovery.
    const std::string focus = "DISPLAY=" + display.name() +
                              " xdotool search --sync --name '^Joystick mixer control' "
                              "windowfocus >/dev/null 2>&1";
    std::system(focus.c_str());  // the server may be gone already
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!fs::exists(pids) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(fs::exists(pids)) << "discovery did not run";
  }
  const int status = waitForEnd(program, 3s);
  if (status < 0) kill(program, SIGKILL);
  ASSERT_GE(status, 0) << "the program runs on";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
  pid_t script = 0;
  pid_t background = 0;
  std::ifstream(pids) >> script >> background;
  ASSERT_GT(background, 0);
  for (int i = 0; i < 100 && !(ended(script) && ended(background)); ++i) {
    std::this_thread::sleep_for(10ms);
  }
  const bool scriptEnded = ended(script);
  const bool backgroundEnded = ended(background);
  if (!scriptEnded) kill(-script, SIGKILL);
  EXPECT_TRUE(scriptEnded) << "the lister runs on";
  EXPECT_TRUE(backgroundEnded) << "what the lister started runs on";
}

}  // namespace
}  // namespace tandrel::gui
