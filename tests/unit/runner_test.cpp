// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "runtime/runner.h"

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/headless.h"
#include "forms/textfile.h"
#include "runtime/argument_limits.h"
#include "runtime/termination_signals.h"
#include "support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotFound = "Cannot execute empty command-line";

// A script that is not found is told in the first line; the one below explains it.
std::string firstLine(const char* message) {
  const std::string text = message;
  return text.substr(0, text.find('\n'));
}

size_t openDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Each test gets a scratch folder for its stub scripts, its own PATH and current folder, and
// checks on the way out that the runner left no child and no descriptor behind. A runner that
// stalls is killed by the alarm instead of hanging the suite.
class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/runner_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    if (const char* path = std::getenv("PATH")) savedPath_ = path;
    savedCwd_ = fs::current_path();
    descriptors_ = openDescriptors();
    alarm(60);
  }

  void TearDown() override {
    alarm(0);
    fs::current_path(savedCwd_);
    if (savedPath_) {
      setenv("PATH", savedPath_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
    fs::remove_all(dir_);
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left";
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(openDescriptors(), descriptors_) << "a descriptor is left open";
  }

  // The stub scripts' folder first, then the system's, for the tools the stubs call.
  void useBin() const {
    const std::string path = at("bin") + ":" + savedPath_.value_or("/usr/bin:/bin");
    setenv("PATH", path.c_str(), 1);
  }

  std::string at(std::string_view relative) const { return dir_ + "/" + std::string(relative); }

  // A relative path ending in "/" makes a folder.
  void make(const std::string& relative, std::string_view body, mode_t mode = 0755) const {
    const fs::path file = at(relative);
    if (relative.ends_with('/')) {
      fs::create_directories(file);
      return;
    }
    fs::create_directories(file.parent_path());
    std::ofstream(file) << body;
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
  }

  std::string dir_;
  std::optional<std::string> savedPath_;
  fs::path savedCwd_;
  size_t descriptors_ = 0;
};

// Prints its argument zero, which is the path the runner found.
constexpr std::string_view kWhoAmI = "#!/bin/sh\necho \"$0\"\n";

struct File {
  const char* path;  // under the scratch folder; ending in "/" for a folder
  mode_t mode;
};

struct PathCase {
  const char* what;
  std::vector<File> files;
  const char* pathVariable;  // "@" is the scratch folder
  const char* cwd;           // under the scratch folder
  const char* name;          // "@" is the scratch folder
  const char* found;         // under the scratch folder; nullptr: not found
};

const PathCase kPathCases[] = {
    {"the earlier entry wins, also over the script folder",
     {{"other/runit.sh", 0755}, {"home/bin/runit.sh", 0755}},
     "@/other:@/home/bin",
     ".",
     "runit.sh",
     "other/runit.sh"},
    {"PATH's order, not the folders' names",
     {{"other/runit.sh", 0755}, {"home/bin/runit.sh", 0755}},
     "@/home/bin:@/other",
     ".",
     "runit.sh",
     "home/bin/runit.sh"},
    {"empty entries are skipped, not taken as the current folder",
     {{"runit.sh", 0755}, {"bin/runit.sh", 0755}},
     "::@/bin:",
     ".",
     "runit.sh",
     "bin/runit.sh"},
    {"the current folder is not searched unless PATH names it",
     {{"runit.sh", 0755}, {"bin/", 0755}},
     "@/bin",
     ".",
     "runit.sh",
     nullptr},
    {"an empty PATH finds nothing", {{"runit.sh", 0755}}, "", ".", "runit.sh", nullptr},
    {"\".\" names the current folder",
     {{"work/runit.sh", 0755}},
     ".",
     "work",
     "runit.sh",
     "work/runit.sh"},
    {"a relative entry is taken against the current folder",
     {{"work/rel/bin/joyls.sh", 0755}, {"rel/bin/joyls.sh", 0755}},
     "rel/bin",
     "work",
     "joyls.sh",
     "work/rel/bin/joyls.sh"},
    {"\"..\" in a relative entry",
     {{"work/", 0755}, {"bin/joyls.sh", 0755}},
     "../bin",
     "work",
     "joyls.sh",
     "bin/joyls.sh"},
    {"\".\" and \"..\" in an absolute entry",
     {{"a/", 0755}, {"b/joyls.sh", 0755}},
     "@/a/../b/.",
     ".",
     "joyls.sh",
     "b/joyls.sh"},
    {"a copy without execute permission is skipped",
     {{"a/joyaxes.sh", 0644}, {"b/joyaxes.sh", 0755}},
     "@/a:@/b",
     ".",
     "joyaxes.sh",
     "b/joyaxes.sh"},
    {"only a copy without execute permission",
     {{"a/joyaxes.sh", 0644}},
     "@/a",
     ".",
     "joyaxes.sh",
     nullptr},
    {"a folder of the script's name is skipped",
     {{"a/joyaxes.sh/", 0755}, {"b/joyaxes.sh", 0755}},
     "@/a:@/b",
     ".",
     "joyaxes.sh",
     "b/joyaxes.sh"},
    {"a blank at the end of the name is ignored",
     {{"bin/runit.sh", 0755}},
     "@/bin",
     ".",
     "runit.sh ",
     "bin/runit.sh"},
    {"a blank in front of the name is part of it",
     {{"bin/runit.sh", 0755}},
     "@/bin",
     ".",
     " runit.sh",
     nullptr},
    {"an absolute name is taken as it is",
     {{"abs/tool.sh", 0755}},
     "",
     ".",
     "@/abs/tool.sh",
     "abs/tool.sh"},
    // A search would try the PATH entry, a slash and the whole absolute name: that file exists.
    {"an absolute name that does not exist is not looked for along PATH",
     {{"bin/@/abs/tool.sh", 0755}},
     "@/bin",
     ".",
     "@/abs/tool.sh",
     nullptr},
};

TEST_F(Runner, SearchAlongPath) {
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    for (const File& f : c.files) make(tandrel::testing::expandAt(f.path, dir_), kWhoAmI, f.mode);
    const std::string pathVariable = tandrel::testing::expandAt(c.pathVariable, dir_);
    const std::string cwd = at(c.cwd);
    const std::string name = tandrel::testing::expandAt(c.name, dir_);
    const std::optional<std::string> expected =
        c.found ? std::optional<std::string>(at(c.found)) : std::nullopt;

    EXPECT_EQ(tandrel::findScript(name, pathVariable, cwd), expected);

    // The runner searches the same way, and argument zero is the path it found.
    setenv("PATH", pathVariable.c_str(), 1);
    fs::current_path(cwd);
    if (expected) {
      EXPECT_EQ(tandrel::runScriptLines(name, ""), std::vector<std::string>{*expected});
    } else {
      try {
        tandrel::runScriptLines(name, "");
        ADD_FAILURE() << "no error";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(firstLine(e.what()), kNotFound);
      }
    }
    fs::current_path(savedCwd_);
  }
}

TEST_F(Runner, ArgumentArrivesAsExactlyOneArgument) {
  make("bin/args.sh", "#!/bin/bash\necho \"$#\"\nprintf '[%s]\\n' \"$@\"\n");
  useBin();
  const std::string arguments[] = {"", "/maps/my stick.map  deadzones ", "it's \"*\" $HOME ~"};
  for (const std::string& argument : arguments) {
    EXPECT_EQ(tandrel::runScriptLines("args.sh", argument),
              (std::vector<std::string>{"1", "[" + argument + "]"}));
  }
}

TEST_F(Runner, OutputIsSplitIntoLines) {
  make("bin/say.sh", "#!/bin/bash\nprintf '%b' \"$1\"\n");
  useBin();
  const struct {
    const char* printed;  // printf %b escapes
    std::vector<std::string> lines;
  } cases[] = {
      {"lf\\ncr\\rcrlf\\r\\nlast without end", {"lf", "cr", "crlf", "last without end"}},
      {"one\\n", {"one"}},
      {"\\n\\n", {"", ""}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tandrel::runScriptLines("say.sh", c.printed), c.lines) << c.printed;
  }
}

// Far more than a pipe holds, on standard output and standard error both: neither may stall the
// script, and all of standard output arrives.
TEST_F(Runner, MegabytesOfOutputArriveWhole) {
  make("bin/flood.sh",
       "#!/bin/sh\n"
       "head -c 1048576 /dev/zero >&2\n"
       "yes 0123456789abcdef0123456789abcde | head -c 8388608\n");
  useBin();
  const auto lines = tandrel::runScriptLines("flood.sh", "");
  ASSERT_EQ(lines.size(), 8388608u / 32);
  size_t wrong = 0;
  for (const auto& line : lines) wrong += line != "0123456789abcdef0123456789abcde";
  EXPECT_EQ(wrong, 0u);
}

TEST_F(Runner, MissingInterpreterGivesNoLinesAndNoError) {
  make("bin/broken.sh", "#!/nonexistent/bash\necho never\n");
  useBin();
  forms::Memo memo(nullptr, "Mapfile");
  memo.setLines({"old"});
  EXPECT_NO_THROW(tandrel::runscript("broken.sh", "x", memo));
  EXPECT_TRUE(memo.lines().empty());
  EXPECT_NO_THROW(tandrel::launchscript("broken.sh", "x"));
}

TEST_F(Runner, RunscriptReplacesTheMemoLines) {
  make("bin/two.sh", "#!/bin/sh\necho first; echo second\n");
  useBin();
  forms::Memo memo(nullptr, "tmpmemo");
  memo.setLines({"old", "lines", "more"});
  tandrel::runscript("two.sh", "", memo);
  EXPECT_EQ(memo.lines(), (std::vector<std::string>{"first", "second"}));
}

// A failure to start ends the call before the memo is touched, with the text the user sees.
TEST_F(Runner, StartFailuresLeaveTheMemoAlone) {
  make("bin/plain.sh", kWhoAmI, 0644);
  useBin();
  const struct {
    std::string name;
    std::vector<std::string> inMessage;
  } cases[] = {
      {"plain.sh", {kNotFound}},
      {"missing.sh", {kNotFound}},
      // Found as an absolute name, but exec refuses it: the process error's own text.
      {at("bin/plain.sh"), {at("bin/plain.sh"), "Permission denied"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forms::Memo memo(nullptr, "Mapfile");
    memo.setLines({"kept"});
    try {
      tandrel::runscript(c.name, "", memo);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      for (const auto& part : c.inMessage) {
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
      }
    }
    EXPECT_EQ(memo.lines(), std::vector<std::string>{"kept"});
  }
  try {
    tandrel::launchscript("missing.sh", "");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(firstLine(e.what()), kNotFound);
  }
}

// Points the program's own standard streams at a file while it lives, so that a child which
// inherited one of them, instead of getting /dev/null or its pipe, would show that file.
class OwnStreamsRedirected {
 public:
  explicit OwnStreamsRedirected(int fd) {
    std::fflush(nullptr);
    for (int i = 0; i < 3; ++i) {
      saved_[i] = dup(i);
      dup2(fd, i);
    }
  }
  ~OwnStreamsRedirected() {
    std::fflush(nullptr);
    for (int i = 0; i < 3; ++i) {
      dup2(saved_[i], i);
      close(saved_[i]);
    }
  }
  OwnStreamsRedirected(const OwnStreamsRedirected&) = delete;
  OwnStreamsRedirected& operator=(const OwnStreamsRedirected&) = delete;

 private:
  int saved_[3];
};

// A file the program holds open and would hand down to its children if nobody closed it.
int openInheritable(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  return fd;
}

// Lists the open descriptors of the script's own shell as lines "descriptor target".
const std::string kListDescriptors = "find /proc/$$/fd/ -mindepth 1 -printf '%f %l\\n'";

// The script's three standard streams, and no other file of the program among its descriptors.
void expectOnlyOwnStreams(const std::vector<std::string>& lines, const std::string& programFile,
                          std::string_view standardOutput) {
  std::string streams[3];
  for (const auto& line : lines) {
    for (int i = 0; i < 3; ++i) {
      const std::string prefix = std::to_string(i) + " ";
      if (line.starts_with(prefix)) streams[i] = line.substr(prefix.size());
    }
    EXPECT_EQ(line.find(programFile), std::string::npos) << line;
  }
  EXPECT_EQ(streams[0], "/dev/null");
  EXPECT_TRUE(streams[1].starts_with(standardOutput)) << streams[1];
  EXPECT_EQ(streams[2], "/dev/null");
}

TEST_F(Runner, ChildGetsOnlyItsThreeStandardStreams) {
  const std::string programFile = at("open-in-the-program");
  const int fd = openInheritable(programFile);
  make("bin/fds.sh", "#!/bin/sh\n" + kListDescriptors + "\n");
  useBin();
  std::vector<std::string> lines;
  {
    const OwnStreamsRedirected redirected(fd);
    lines = tandrel::runScriptLines("fds.sh", "");
  }
  close(fd);
  expectOnlyOwnStreams(lines, programFile, "pipe:");
}

// launchscript waits for the script itself, not for what it put into the background, and gives it
// /dev/null for all three streams: no pipe that output could fill or a background job hold open,
// and none of the program's own streams.
TEST_F(Runner, LaunchscriptReturnsWhileTheBackgroundJobRuns) {
  make("bin/runit.sh", "#!/bin/sh\n" + kListDescriptors + " | cat >\"$1.fds\"\n" +
                           "head -c 1048576 /dev/zero\n"
                           "head -c 1048576 /dev/zero >&2\n"
                           "sleep 3 &\n"
                           "echo $! >\"$1.tmp\"\n"
                           "sleep 0.2\n"
                           "mv \"$1.tmp\" \"$1\"\n");
  useBin();
  const std::string programFile = at("open-in-the-program");
  const int fd = openInheritable(programFile);
  const std::string pidFile = at("background.pid");

  std::chrono::steady_clock::duration elapsed;
  {
    const OwnStreamsRedirected redirected(fd);
    const auto before = std::chrono::steady_clock::now();
    tandrel::launchscript("runit.sh ", pidFile);
    elapsed = std::chrono::steady_clock::now() - before;
  }
  close(fd);

  // The script's last step has happened, so the call waited for it.
  std::ifstream in(pidFile);
  pid_t background = 0;
  ASSERT_TRUE(in >> background);
  EXPECT_LT(elapsed, std::chrono::milliseconds(1000));
  EXPECT_EQ(kill(background, 0), 0) << "the background job should still run";
  kill(background, SIGTERM);
  EXPECT_EQ(fs::file_size(programFile), 0u) << "the script wrote to the program's own streams";
  expectOnlyOwnStreams(forms::splitLines(forms::readTextFile(pidFile + ".fds")), programFile,
                       "/dev/null");
}

}  // namespace

// Whether the process has ended: gone, or a zombie that only its new parent can still reap.
bool ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidField, command, state;
  if (!(stat >> pidField >> command >> state)) return true;
  return state == "Z" || state == "X";
}

// A lister that never ends, and a job it put into the background that holds its output pipe:
// after the lister's real limit both are stopped, the error names the script and the limit, and
// the call returns without leaving a child or a descriptor (checked on the way out).
TEST_F(Runner, ScriptOverItsTimeLimitIsStoppedWithAllItStarted) {
  const std::string pids = at("pids");
  make("bin/joyls.sh", "#!/bin/sh\nsleep 1000 &\necho $$ $! >\"" + pids + ".tmp\"\nmv \"" + pids +
                           ".tmp\" \"" + pids +
                           "\"\necho a stick line\nwhile :; do sleep 1; done\n");
  useBin();
  ASSERT_EQ(tandrel::timeLimitFor("joyls.sh"), std::chrono::seconds(5));
  forms::Memo memo(nullptr, "tmpmemo");
  memo.setLines({"kept"});
  const auto before = std::chrono::steady_clock::now();
  try {
    tandrel::runscript("joyls.sh", "", memo);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "joyls.sh did not end within 5 s and was stopped");
  }
  const auto elapsed = std::chrono::steady_clock::now() - before;
  EXPECT_GE(elapsed, std::chrono::seconds(5));
  EXPECT_LT(elapsed, std::chrono::milliseconds(5800));
  EXPECT_EQ(memo.lines(), std::vector<std::string>{"kept"});
  pid_t script = 0;
  pid_t background = 0;
  std::ifstream(pids) >> script >> background;
  ASSERT_GT(background, 0);
  EXPECT_TRUE(ended(script));
  // A killed orphan may take a moment to be seen as ended.
  for (int i = 0; i < 100 && !ended(background); ++i) usleep(10000);
  EXPECT_TRUE(ended(background)) << "the background job runs on";
}

// Waits up to five seconds for a file that a script writes whole (by a rename).
bool waitForFile(const std::string& path) {
  for (int i = 0; i < 500 && !fs::exists(path); ++i) usleep(10000);
  return fs::exists(path);
}

// A signal to end the program while a script runs stops the script and all it started, and the
// program then ends as that signal ends it.
TEST_F(Runner, TerminationSignalsStopTheRunningScriptAndEndTheProgram) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    const std::string pids = at("pids" + std::to_string(signal));
    make("bin/joyls.sh", "#!/bin/sh\nsleep 1000 &\necho $$ $! >\"" + pids + ".tmp\"\nmv \"" + pids +
                             ".tmp\" \"" + pids + "\"\nwhile :; do sleep 1; done\n");
    useBin();
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
      tandrel::stopScriptsOnTerminationSignals();
      try {
        tandrel::runScriptLines("joyls.sh", "");
      } catch (...) {
      }
      _exit(0);
    }
    ASSERT_TRUE(waitForFile(pids));
    kill(program, signal);
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    pid_t script = 0;
    pid_t background = 0;
    std::ifstream(pids) >> script >> background;
    ASSERT_GT(background, 0);
    for (int i = 0; i < 100 && !(ended(script) && ended(background)); ++i) usleep(10000);
    EXPECT_TRUE(ended(script)) << "the script runs on";
    EXPECT_TRUE(ended(background)) << "what the script started runs on";
  }
}

// What runit.sh starts is the user's: a signal during its run ends the program once runit.sh is
// done, from the event loop, and the started game runs on.
TEST_F(Runner, ATerminationSignalLeavesWhatALaunchStarted) {
  const std::string game = at("game");
  make("bin/launch.sh", "#!/bin/sh\nsleep 1000 &\necho $! >\"" + game + ".tmp\"\nmv \"" + game +
                            ".tmp\" \"" + game + "\"\nsleep 0.5\n");
  useBin();
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    tandrel::stopScriptsOnTerminationSignals();
    tandrel::launchscript("launch.sh", "");
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(loop);
    _exit(0);
  }
  ASSERT_TRUE(waitForFile(game));
  kill(program, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
  pid_t started = 0;
  std::ifstream(game) >> started;
  ASSERT_GT(started, 0);
  EXPECT_FALSE(ended(started)) << "the game was stopped";
  kill(started, SIGKILL);
}

TEST_F(Runner, LimitsByScript) {
  constexpr size_t MB = 1 << 20;
  const struct {
    const char* name;
    int seconds;
    size_t outputBytes;
    size_t outputLines;
  } cases[] = {{"joyls.sh", 5, 1 * MB, 4096},
               {"joyaxes.sh", 10, 32 * MB, SIZE_MAX},
               {"runit.sh ", 5, 1 * MB, SIZE_MAX},
               {"/x/joyaxes.sh", 10, 32 * MB, SIZE_MAX},
               {"other.sh", 10, 32 * MB, SIZE_MAX}};
  for (const auto& c : cases) {
    EXPECT_EQ(tandrel::timeLimitFor(c.name), std::chrono::seconds(c.seconds)) << c.name;
    EXPECT_EQ(tandrel::outputLimitFor(c.name), c.outputBytes) << c.name;
    EXPECT_EQ(tandrel::outputLineLimitFor(c.name), c.outputLines) << c.name;
  }
}

// A lister that prints without end is stopped as soon as it passes its output limit, long before
// its time limit, with everything it started; its output up to the limit still arrives whole.
TEST_F(Runner, OutputPastTheLimitStopsTheRun) {
  const std::string kLongLine(1023, 'x');  // 1 KB a line: the byte limit comes first
  const std::string pid = at("pid");
  make("bin/joyls.sh",
       "#!/bin/sh\nsleep 1000 &\necho $! >\"" + pid + "\"\nexec yes " + kLongLine + "\n");
  make("bin/exact/joyls.sh", "#!/bin/sh\nyes " + kLongLine + " | head -c " +
                                 std::to_string(tandrel::outputLimitFor("joyls.sh")) + "\n");
  useBin();
  forms::Memo memo(nullptr, "tmpmemo");
  memo.setLines({"kept"});
  const auto before = std::chrono::steady_clock::now();
  try {
    tandrel::runscript("joyls.sh", "", memo);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "joyls.sh wrote more than 1 MB of output, more than it may hand back, and was "
                 "stopped");
  }
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  EXPECT_EQ(memo.lines(), std::vector<std::string>{"kept"});
  pid_t background = 0;
  std::ifstream(pid) >> background;
  ASSERT_GT(background, 0);
  for (int i = 0; i < 100 && !ended(background); ++i) usleep(10000);
  EXPECT_TRUE(ended(background)) << "the background job runs on";

  setenv("PATH", (at("bin/exact") + ":/usr/bin:/bin").c_str(), 1);
  EXPECT_EQ(tandrel::runScriptLines("joyls.sh", "").size(),
            tandrel::outputLimitFor("joyls.sh") / 1024);
}

// The lister's lines are counted as the memo splits them (LF, CR, CRLF, a last line without an
// end): 4,096 arrive, one more stops the run.
TEST_F(Runner, LinesPastTheLimitStopTheRun) {
  const struct {
    const char* what;
    const char* print;  // printf's format, repeated by the count below
    int count;
    bool stopped;
  } cases[] = {
      {"4,096 CRLF lines", "x\\r\\n", 4096, false},
      {"4,095 LF lines and one without an end", "x\\n", 4095, false},
      {"4,097 empty lines", "\\n", 4097, true},
      {"4,097 CR lines", "x\\r", 4097, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make("bin/joyls.sh", "#!/bin/bash\nfor ((i = 0; i < " + std::to_string(c.count) +
                             "; i++)); do printf '" + c.print + "'; done\n" +
                             (c.count == 4095 ? "printf x\n" : ""));
    useBin();
    try {
      const auto lines = tandrel::runScriptLines("joyls.sh", "");
      EXPECT_FALSE(c.stopped);
      EXPECT_EQ(lines.size(), 4096u);
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(c.stopped) << e.what();
      EXPECT_STREQ(e.what(),
                   "joyls.sh wrote more than 4,096 lines of output, more than it may hand back, "
                   "and was stopped");
    }
  }
}

// An argument the kernel would refuse is refused before anything starts, naming the script.
TEST_F(Runner, AnArgumentTooLongForTheSystemStartsNothing) {
  const std::string ran = at("ran");
  make("bin/note.sh", "#!/bin/sh\ntouch \"" + ran + "\"\n");
  useBin();
  const size_t tooLong = 32 * static_cast<size_t>(sysconf(_SC_PAGESIZE));
  for (const bool collect : {true, false}) {
    try {
      if (collect) {
        tandrel::runScriptLines("note.sh", std::string(tooLong, 'x'));
      } else {
        tandrel::launchscript("note.sh", std::string(tooLong, 'x'));
      }
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Cannot start note.sh: its argument is " + tandrel::withThousands(tooLong) +
                    " bytes long, more than the " + tandrel::withThousands(tooLong - 1) +
                    " bytes the system takes in one argument");
    }
    EXPECT_FALSE(fs::exists(ran));
  }
  // One byte less fits.
  tandrel::launchscript("note.sh", std::string(tooLong - 1, 'x'));
  EXPECT_TRUE(fs::exists(ran));
}

TEST(ArgumentLimits, EachArgumentAndTheWholeAreChecked) {
  const tandrel::ArgumentLimits limits = {100, 1 << 20};
  EXPECT_EQ(tandrel::argumentsTooLong({"a", std::string(99, 'x')}, limits), std::nullopt);
  EXPECT_EQ(tandrel::argumentsTooLong({"a", std::string(100, 'x')}, limits),
            "100 bytes long, more than the 99 bytes the system takes in one argument");
  // Many arguments that fit one by one, but not together.
  const std::vector<std::string> many(20000, std::string(50, 'x'));
  const auto whole = tandrel::argumentsTooLong(many, limits);
  ASSERT_TRUE(whole.has_value());
  EXPECT_TRUE(whole->ends_with(
      " bytes long with the environment, more than the 1,048,576 bytes the system starts a "
      "program with"))
      << *whole;
  EXPECT_EQ(tandrel::withThousands(0), "0");
  EXPECT_EQ(tandrel::withThousands(999), "999");
  EXPECT_EQ(tandrel::withThousands(1000), "1,000");
  EXPECT_EQ(tandrel::withThousands(1234567), "1,234,567");
}

// A platform that notes what the runner asked it to show.
class BusyRecorder : public forms::HeadlessPlatform {
 public:
  std::vector<bool> shown;
  void setBusy(bool busy) override { shown.push_back(busy); }
};

// The busy pointer comes only for a run longer than about a quarter second, and goes with it,
// also when the run ends in an error.
TEST_F(Runner, BusyPointerWhileARunTakesLong) {
  make("bin/quick.sh", "#!/bin/sh\necho done\n");
  make("bin/slow.sh", "#!/bin/sh\nsleep 0.6\necho done\n");
  make("bin/slowlaunch.sh", "#!/bin/sh\nsleep 0.6\n");
  make("bin/noexec.sh", "echo run by sh\n");
  useBin();
  BusyRecorder platform;
  forms::Application application(platform);
  tandrel::showBusyOn(&application);
  EXPECT_EQ(tandrel::runScriptLines("quick.sh", ""), std::vector<std::string>{"done"});
  EXPECT_TRUE(platform.shown.empty());
  EXPECT_EQ(tandrel::runScriptLines("slow.sh", ""), std::vector<std::string>{"done"});
  EXPECT_EQ(platform.shown, (std::vector<bool>{true, false}));
  platform.shown.clear();
  tandrel::launchscript("slowlaunch.sh", "");
  EXPECT_EQ(platform.shown, (std::vector<bool>{true, false}));
  tandrel::showBusyOn(nullptr);
  // A file without "#!" is run by sh, as a shell would run it.
  EXPECT_EQ(tandrel::runScriptLines("noexec.sh", ""), std::vector<std::string>{"run by sh"});
}
