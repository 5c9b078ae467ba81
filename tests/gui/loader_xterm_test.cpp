// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Loader control with the real terminal: "Start loadmap -c " on a chosen map opens an xterm
// window titled with the map's name and folder, running the loader on exactly that map; "Stop
// loadmap" ends the loader, and its window closes with it.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "gui/gui_support.h"
#include "support/program_fixture.h"

// After gtest: Xlib defines macros (None, Bool) that clash with names of gtest.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace fs = std::filesystem;

namespace tandrel::gui {
namespace {

using forms::gtk::testing::answerConfirm;
using forms::gtk::testing::answerFileDialog;
using forms::gtk::testing::click;
using forms::gtk::testing::showAndActivate;
using forms::gtk::testing::waitFor;
using forms::gtk::testing::widgetOf;
using testing::readFile;
using testing::ScopedEnv;
using testing::TempDir;
using testing::writeFile;

constexpr int kPatienceMs = 10000;

// Stands in for joymap's loader. It records its process id, its parent's and its arguments (all
// NUL-ended) in a file renamed into place only when complete, notes a hang-up, and otherwise
// runs under its own name, so that a stop that looks for loaders by name finds it. A run that
// outlives its test ends by itself after a minute.
constexpr const char* kLoader = R"(#!/bin/bash
runs=$HOME/runs
trap 'printf hup >"$runs/hangup.$$"; exit 129' HUP
printf '%s\0' "$$" "$PPID" "$@" >"$runs/.loadmap.$$" && mv "$runs/.loadmap.$$" "$runs/loadmap.$$"
for ((i = 0; i < 300; i++)); do sleep 0.2; done
)";

// A process known by its id and its start time, so that a recycled id is never taken for it.
class Process {
 public:
  explicit Process(pid_t pid) : pid_(pid), start_(startTime(pid)) {}
  pid_t pid() const { return pid_; }
  // Neither gone nor a zombie; a zombie has ended, only its parent has not yet collected it.
  bool running() const {
    const std::optional<Stat> now = stat(pid_);
    return now && start_ && now->start == *start_ && now->state != 'Z' && now->state != 'X';
  }
  std::string name() const {
    std::string comm = text("/proc/" + std::to_string(pid_) + "/comm");
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    return comm;
  }
  // The whole process group when the process leads one (the terminal makes its program the
  // leader of a session), else the process alone.
  void kill() const {
    if (!running()) return;
    const std::optional<Stat> now = stat(pid_);
    ::kill(now && now->group == pid_ ? -pid_ : pid_, SIGKILL);
  }

 private:
  struct Stat {
    char state;
    pid_t group;
    unsigned long long start;
  };

  // Empty when the process is gone, also when it ends between the open and the read (the read
  // then fails, which the stream reports by throwing).
  static std::string text(const std::string& path) {
    try {
      std::ifstream in(path);
      return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    } catch (const std::ios_base::failure&) {
      return {};
    }
  }
  // Fields of /proc/PID/stat after the program's name (which may hold blanks and brackets):
  // the state, the parent, the process group, ... the start time (the 20th).
  static std::optional<Stat> stat(pid_t pid) {
    const std::string line = text("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    Stat stat{};
    std::string skip;
    fields >> stat.state >> skip >> stat.group;
    for (int i = 0; i < 16; ++i) fields >> skip;
    fields >> stat.start;
    if (!fields) return std::nullopt;
    return stat;
  }
  static std::optional<unsigned long long> startTime(pid_t pid) {
    const std::optional<Stat> found = stat(pid);
    if (!found) return std::nullopt;
    return found->start;
  }

  pid_t pid_;
  std::optional<unsigned long long> start_;
};

// The X windows of the display and their names (WM_NAME), the windows of a window manager's
// frames included. Windows may go away while they are looked at; the errors that brings are
// trapped.
struct NamedWindow {
  Window id;
  std::string name;
};

void collectNamed(Display* display, Window window, std::vector<NamedWindow>& found) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    found.push_back({window, name});
    XFree(name);
  }
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) collectNamed(display, children[i], found);
  if (children) XFree(children);
}

std::vector<NamedWindow> namedWindows() {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  std::vector<NamedWindow> found;
  gdk_error_trap_push();
  collectNamed(display, DefaultRootWindow(display), found);
  XSync(display, False);
  gdk_error_trap_pop();
  return found;
}

std::optional<Window> windowNamed(const std::string& name) {
  for (const NamedWindow& window : namedWindows()) {
    if (window.name == name) return window.id;
  }
  return std::nullopt;
}

// For a failure message: the names of every window that looks like a loader's.
std::string loaderWindowNames() {
  std::string names;
  for (const NamedWindow& window : namedWindows()) {
    if (window.name.starts_with("loadmap")) names += " \"" + window.name + "\"";
  }
  return names.empty() ? " none" : names;
}

// The process that owns the window, as its client says (_NET_WM_PID).
std::optional<pid_t> windowPid(Window window) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  gdk_error_trap_push();
  const int status =
      XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data);
  XSync(display, False);
  const bool failed = gdk_error_trap_pop() != 0 || status != Success;
  std::optional<pid_t> pid;
  if (!failed && data && type == XA_CARDINAL && format == 32 && count == 1) {
    pid = static_cast<pid_t>(*reinterpret_cast<long*>(data));
  }
  if (data) XFree(data);
  return pid;
}

// One start of the stand-in loader.
struct LoaderRun {
  pid_t pid;
  pid_t parent;
  std::vector<std::string> args;
};

class LoaderXtermTest : public ::testing::Test {
 protected:
  LoaderXtermTest() : savedCwd_(fs::current_path()) {
    fs::create_directories(home_.path() + "/stubs");
    fs::create_directories(runs());
    fs::create_directories(home_.path() + "/nodes");
    // The file dialog records the chosen file among the recently used ones there.
    fs::create_directories(home_.path() + "/.local/share");
    writeFile(home_.path() + "/devices", "");
    writeFile(home_.path() + "/uinput", "");
    writeFile(home_.path() + "/stubs/loadmap", kLoader, 0755);
    // runit.sh adds its line to rcdoit.pid in the current folder.
    fs::current_path(home_.path());
  }

  ~LoaderXtermTest() override {
    // Whatever is still running after a failure, also a terminal whose loader never told of
    // itself: the test's maps lie in HOME, so their windows' titles name it.
    for (const NamedWindow& window : namedWindows()) {
      if (window.name.find(home()) == std::string::npos) continue;
      if (const std::optional<pid_t> owner = windowPid(window.id)) track(*owner);
    }
    for (const Process& process : started_) process.kill();
    program_.reset();
    fs::current_path(savedCwd_);
  }

  const std::string& home() const { return home_.path(); }
  std::string runs() const { return home() + "/runs"; }

  Program& start() {
    program_ = std::make_unique<Program>(widgetset());
    return *program_;
  }

  // Every process the test learns of is killed at the end if it still runs.
  Process track(pid_t pid) {
    started_.emplace_back(pid);
    return started_.back();
  }

  // The runs of the loader recorded so far.
  std::vector<LoaderRun> loaderRuns() const {
    std::vector<LoaderRun> found;
    for (const auto& entry : fs::directory_iterator(runs())) {
      if (!entry.path().filename().string().starts_with("loadmap.")) continue;
      std::vector<std::string> fields =
          tandrel::testing::nulFields(readFile(entry.path().string()));
      if (fields.size() < 2) {
        ADD_FAILURE() << "a malformed record " << entry.path();
        continue;
      }
      found.push_back({std::stoi(fields[0]), std::stoi(fields[1]),
                       std::vector<std::string>(fields.begin() + 2, fields.end())});
    }
    return found;
  }

  bool hungUp(pid_t loader) const {
    return fs::exists(runs() + "/hangup." + std::to_string(loader));
  }

 private:
  TempDir home_;
  ScopedEnv homeVariable_{"HOME", home_.path()};
  // The real xterm lies in /usr/bin, behind the stand-in loader and the installed scripts.
  ScopedEnv path_{"PATH", home_.path() + "/stubs:" + home_.path() + "/bin:/usr/bin:/bin"};
  // No joysticks, whatever the machine has: the window's activation runs discovery.
  ScopedEnv nodes_{"JOYLS_NODES", home_.path() + "/nodes"};
  ScopedEnv devices_{"JOYLS_DEVICES", home_.path() + "/devices"};
  // The loader may write its joystick: a plain file stands in for the uinput device.
  ScopedEnv uinput_{"TANDREL_UINPUT", home_.path() + "/uinput"};
  fs::path savedCwd_;
  std::vector<Process> started_;
  std::unique_ptr<Program> program_;
};

TEST_F(LoaderXtermTest, StartChecksTheMapThenOpensATitledTerminalAndStopClosesIt) {
  if (tandrel::testing::userRunsLoadmap()) {
    GTEST_SKIP() << "a loader of this user runs; stopping it is not ours to do";
  }
  const std::string dir = home() + "/joy maps/it's $HOME/";
  const std::string name = "my \"best\"  $1 map.map";
  const std::string path = dir + name;
  fs::create_directories(dir);
  writeFile(path, "# a map\n");
  const std::string title = "loadmap " + name + " (" + dir + ") ";

  Program& program = start();
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(showAndActivate(program.jsctl));

  // A hand-written map with the bare flags=shift that joymap refuses: the list appears before
  // any terminal, and Cancel starts none.
  const std::string refused = home() + "/hand written.map";
  writeFile(refused,
            "button vendor=0x1234 product=0x0001 src=1 flags=shift  target=kbd button=\"f2 REL "
            "f2\"\n");
  {
    std::string asked;
    auto file = answerFileDialog(refused);
    auto cancel = answerConfirm(false, &asked);
    ASSERT_TRUE(click(widgetOf(program.jsctl.control<forms::Button>("loadmap"))));
    ASSERT_TRUE(file.answered());
    ASSERT_TRUE(cancel.answered());
    EXPECT_NE(asked.find("line 1, B2 shifted: flags=shift: joymap reads shift as a keyword; "
                         "quote it: flags=\"shift\""),
              std::string::npos)
        << asked;
    EXPECT_FALSE(waitFor([&] { return !loaderRuns().empty(); }, 1000)) << "a loader started";
  }

  // A map joymap runs starts as it always did, without a question.
  auto answer = answerFileDialog(path);
  ASSERT_TRUE(click(widgetOf(program.jsctl.control<forms::Button>("loadmap"))));
  ASSERT_TRUE(answer.answered());

  std::vector<LoaderRun> loaders;
  ASSERT_TRUE(waitFor([&] { return !(loaders = loaderRuns()).empty(); }, kPatienceMs))
      << "the loader did not start; loader windows:" << loaderWindowNames();
  ASSERT_EQ(loaders.size(), 1u);
  const Process loader = track(loaders[0].pid);
  const Process xterm = track(loaders[0].parent);
  EXPECT_EQ(loaders[0].args, (std::vector<std::string>{"-c", path}));
  EXPECT_EQ(xterm.name(), "xterm") << "the loader runs in the terminal";

  std::optional<Window> window;
  ASSERT_TRUE(waitFor([&] { return (window = windowNamed(title)).has_value(); }, kPatienceMs))
      << "no window titled \"" << title << "\"; loader windows:" << loaderWindowNames();
  // xterm names its window as it creates it, and tells its process id a moment later.
  std::optional<pid_t> windowOwner;
  EXPECT_TRUE(waitFor([&] { return (windowOwner = windowPid(*window)).has_value(); }, kPatienceMs))
      << "the window does not tell its process";
  EXPECT_EQ(windowOwner, loaders[0].parent) << "the titled window is the loader's terminal";
  ASSERT_TRUE(loader.running());
  ASSERT_TRUE(xterm.running());

  ASSERT_TRUE(click(widgetOf(program.jsctl.control<forms::Button>("exitmap"))));

  EXPECT_TRUE(waitFor([&] { return !loader.running(); }, kPatienceMs)) << "the loader still runs";
  EXPECT_TRUE(hungUp(loader.pid())) << "the loader ended without a hang-up";
  EXPECT_TRUE(waitFor([&] { return !windowNamed(title); }, kPatienceMs))
      << "the terminal window is still open";
  EXPECT_TRUE(waitFor([&] { return !xterm.running(); }, kPatienceMs)) << "xterm still runs";
}

}  // namespace
}  // namespace tandrel::gui
