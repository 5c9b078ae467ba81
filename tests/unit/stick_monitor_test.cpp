// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The stick monitor on FIFOs that stand in for joystick nodes: the real joystick lister lists
// them (a fixture device list, a stub jscal), the test writes js_event records into them, and the
// GLib main loop that the window runs delivers them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forms/stick_view.h"
#include "forms/textfile.h"
#include "monitor/js_events.h"
#include "support/program_fixture.h"
#include "ui/tjsctl.h"
#include "ui/tstickmon.h"

extern char** environ;

namespace tandrel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJscal = R"(#!/bin/bash
case ${2##*/} in
js0) list=3,0,1,6,4,288,289,290,291 ;;
*) list=3,0,1,5,1,288 ;;
esac
echo "jscal -u $list $2"
)";

std::string deviceBlock(const std::string& node, const std::string& name, int number) {
  return "I: Bus=0003 Vendor=046d Product=c28" + std::to_string(number) +
         " Version=0110\nN: Name=\"" + name + "\"\nP: Phys=usb-1/input0\nS: Sysfs=/x/input" +
         std::to_string(number) + "\nU: Uniq=\nH: Handlers=event" + std::to_string(number) + " " +
         node + " \nB: EV=1b\n\n";
}

// Runs the main loop until `done` holds or the time is up; false then.
bool pumpUntil(const std::function<bool()>& done, int milliseconds = 2000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  const guint wake = g_timeout_add(
      5, [](gpointer) -> gboolean { return TRUE; }, nullptr);
  bool ok = done();
  while (!ok && std::chrono::steady_clock::now() < until) {
    g_main_context_iteration(nullptr, TRUE);
    ok = done();
  }
  g_source_remove(wake);
  return ok;
}

// Runs the main loop for a while, for what must not happen.
void pumpFor(int milliseconds) {
  pumpUntil([] { return false; }, milliseconds);
}

JsEvent axis(int number, int value, bool init = false) {
  return {0, static_cast<std::int16_t>(value), false, init, static_cast<std::uint8_t>(number)};
}
JsEvent button(int number, bool pressed, bool init = false) {
  return {0, static_cast<std::int16_t>(pressed ? 1 : 0), true, init,
          static_cast<std::uint8_t>(number)};
}

class StickMonitorTest : public testing::ProgramFixture {
 protected:
  StickMonitorTest()
      : devices_("JOYLS_DEVICES", home() + "/devices"), nodes_("JOYLS_NODES", home() + "/input") {}

  ~StickMonitorTest() override {
    for (int fd : writers_) {
      if (fd >= 0) ::close(fd);
    }
  }

  void SetUp() override {
    writeStub("jscal", kJscal);
    fs::create_directory(home() + "/input");
    for (const char* node : {"js0", "js1"}) {
      ASSERT_EQ(mkfifo((home() + "/input/" + node).c_str(), 0600), 0);
    }
    testing::writeFile(home() + "/devices", deviceBlock("js0", "Flight Stick", 1) +
                                                deviceBlock("js1", "Rudder Pedals", 2));
    // Open for writing and reading both: it never blocks, and the node stays open until the
    // test closes it.
    for (const char* node : {"js0", "js1"}) {
      writers_.push_back(::open((home() + "/input/" + node).c_str(), O_RDWR | O_NONBLOCK));
      ASSERT_GE(writers_.back(), 0);
    }
    start();
    jsctl().userActivate();
    ASSERT_EQ(jsctl().joysticks.itemCount(), 2);
  }

  Tstickmon& openMonitor() {
    EXPECT_TRUE(jsctl().userKey({"m", true}));
    Tstickmon* window = jsctl().monitorWindow();
    EXPECT_NE(window, nullptr);
    return *window;
  }
  const forms::StickView::Stick& shown(int stick) {
    return jsctl().monitorWindow()->monsticks.sticks().at(static_cast<size_t>(stick));
  }

  void write(int node, const std::vector<JsEvent>& events) {
    std::string bytes;
    for (const JsEvent& e : events) bytes += jsEventBytes(e);
    writeBytes(node, bytes);
  }
  // Writes all of it, letting the monitor read whenever the FIFO is full.
  void writeBytes(int node, const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
      const ssize_t put =
          ::write(writers_[static_cast<size_t>(node)], bytes.data() + at, bytes.size() - at);
      if (put > 0) {
        at += static_cast<size_t>(put);
      } else {
        g_main_context_iteration(nullptr, FALSE);
      }
    }
  }
  void closeWriter(int node) { ::close(std::exchange(writers_[static_cast<size_t>(node)], -1)); }

  // Whether this process has the node open.
  bool holdsNode(const std::string& node) {
    const std::string target = fs::canonical(home() + "/input/" + node).string();
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      const fs::path link = fs::read_symlink(entry.path(), error);
      if (!error && link.string().rfind(target, 0) == 0) return true;
    }
    return false;
  }
  // The ones of the test don't count: each FIFO is held once by the writer.
  int nodeHolds(const std::string& node) {
    const std::string target = fs::canonical(home() + "/input/" + node).string();
    int holds = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      if (fs::read_symlink(entry.path(), error).string() == target && !error) ++holds;
    }
    return holds;
  }

 private:
  testing::ScopedEnv devices_;
  testing::ScopedEnv nodes_;
  std::vector<int> writers_;
};

TEST(JsEventCutter, TakesRecordsSplitAcrossReadsAndPassesOverOtherKinds) {
  std::string bytes = jsEventBytes(axis(2, -1234, true)) + jsEventBytes(button(5, true));
  bytes += std::string("\x01\x00\x00\x00\x00\x00\x40\x00", 8);  // a kind that is none of both
  bytes += jsEventBytes(axis(1, 32767));
  JsEventCutter cutter;
  std::vector<JsEvent> events;
  for (size_t at = 0; at < bytes.size(); at += 3) {
    cutter.cut(bytes.data() + at, std::min<size_t>(3, bytes.size() - at), events);
  }
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].init);
  EXPECT_EQ(events[0].value, -1234);
  EXPECT_EQ(events[0].number, 2);
  EXPECT_TRUE(events[1].button);
  EXPECT_FALSE(events[1].init);
  EXPECT_EQ(events[2].value, 32767);
}

TEST_F(StickMonitorTest, ListsEachSticksSourcesAndOpensTheNodesOnlyWhileOpen) {
  EXPECT_EQ(nodeHolds("js0"), 1) << "only the test's own writer before the monitor opens";
  Tstickmon& monitor = openMonitor();
  EXPECT_TRUE(monitor.visible());
  EXPECT_EQ(nodeHolds("js0"), 2);
  EXPECT_EQ(nodeHolds("js1"), 2);
  ASSERT_EQ(monitor.monsticks.sticks().size(), 2u);
  EXPECT_EQ(shown(0).title, "js0 \"Flight Stick\"");
  std::vector<std::string> labels;
  for (const auto& a : shown(0).axes) labels.push_back(a.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"src 0", "src 1", "src 6"}));
  labels.clear();
  for (const auto& b : shown(0).buttons) labels.push_back(b.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(shown(1).axes.at(2).label, "src 5");
  EXPECT_EQ(shown(1).state, "");

  monitor.close();
  EXPECT_FALSE(monitor.visible());
  EXPECT_EQ(nodeHolds("js0"), 1);
  EXPECT_EQ(nodeHolds("js1"), 1);
  // Opened again, the same window reads again.
  EXPECT_EQ(&openMonitor(), &monitor);
  EXPECT_EQ(nodeHolds("js0"), 2);
}

TEST_F(StickMonitorTest, AnInitBurstAxisSweepsAndButtonPressesShowAsTheyHappen) {
  openMonitor();
  write(0, {axis(0, 0, true), axis(1, 0, true), axis(2, -32767, true), button(0, false, true),
            button(3, true, true)});
  ASSERT_TRUE(pumpUntil([&] { return shown(0).axes[2].value == -32767; }));
  EXPECT_TRUE(shown(0).buttons[3].pressed);

  std::vector<JsEvent> sweep;
  for (int v = -32767; v <= 32767; v += 4096) sweep.push_back(axis(1, v));
  sweep.push_back(axis(1, 32767));
  write(0, sweep);
  ASSERT_TRUE(pumpUntil([&] { return shown(0).axes[1].value == 32767; }));

  write(0, {button(2, true)});
  ASSERT_TRUE(pumpUntil([&] { return shown(0).buttons[2].pressed; }));
  write(0, {button(2, false), button(3, false)});
  ASSERT_TRUE(pumpUntil([&] { return !shown(0).buttons[2].pressed; }));
  EXPECT_FALSE(shown(0).buttons[3].pressed);
  // A record split between two writes is read whole; numbers beyond the stick's are ignored.
  const std::string record = jsEventBytes(axis(0, 1000));
  writeBytes(0, record.substr(0, 5));
  pumpFor(30);
  writeBytes(0, record.substr(5) + jsEventBytes(axis(9, 5)) + jsEventBytes(button(40, true)));
  ASSERT_TRUE(pumpUntil([&] { return shown(0).axes[0].value == 1000; }));
  EXPECT_EQ(shown(1).axes[0].value, 0) << "the other stick saw nothing";
}

// Counts the view's redraws of readings.
struct RedrawCounter : forms::ControlPeer {
  std::vector<std::chrono::steady_clock::time_point> values;
  void update(forms::Aspect aspect, int) override {
    if (aspect == forms::Aspect::Values) values.push_back(std::chrono::steady_clock::now());
  }
};

// The readings of one frame reach the view together, and frames are a frame's time apart: the
// notifications, grouped where they come within 2 ms of each other, as the frames they were.
void expectFrames(const RedrawCounter& counter, std::chrono::steady_clock::duration took) {
  ASSERT_FALSE(counter.values.empty());
  int frames = 1;
  for (size_t i = 1; i < counter.values.size(); ++i) {
    const auto gap = counter.values[i] - counter.values[i - 1];
    if (gap < std::chrono::milliseconds(2)) continue;
    ++frames;
    EXPECT_GE(gap, std::chrono::milliseconds(StickMonitor::kFrameMilliseconds - 1));
  }
  EXPECT_LE(frames, took / std::chrono::milliseconds(StickMonitor::kFrameMilliseconds) + 2);
  EXPECT_LE(counter.values.size(), static_cast<size_t>(frames) * 3) << "one write per axis a frame";
}

TEST_F(StickMonitorTest, ABurstOfTenThousandEventsOrAStreamReachesTheViewAtMostOnceAFrame) {
  Tstickmon& monitor = openMonitor();
  RedrawCounter counter;
  monitor.monsticks.attachPeer(&counter);
  std::vector<JsEvent> burst;
  for (int i = 0; i < 10000; ++i) burst.push_back(axis(i % 3, (i * 37) % 65535 - 32767));
  burst.push_back(axis(0, 111));
  burst.push_back(axis(1, 222));
  burst.push_back(axis(2, 333));
  auto begun = std::chrono::steady_clock::now();
  write(0, burst);
  ASSERT_TRUE(pumpUntil([&] {
    return shown(0).axes[0].value == 111 && shown(0).axes[1].value == 222 &&
           shown(0).axes[2].value == 333;
  }));
  expectFrames(counter, std::chrono::steady_clock::now() - begun);

  // A stream: a few records every 3 ms for a third of a second, read as they come.
  pumpFor(3 * StickMonitor::kFrameMilliseconds);
  counter.values.clear();
  begun = std::chrono::steady_clock::now();
  for (int step = 0; step < 110; ++step) {
    write(0, {axis(0, step * 100), axis(1, -step * 100), axis(2, step)});
    pumpFor(3);
  }
  ASSERT_TRUE(pumpUntil([&] { return shown(0).axes[2].value == 109; }));
  monitor.monsticks.attachPeer(nullptr);
  expectFrames(counter, std::chrono::steady_clock::now() - begun);
}

TEST_F(StickMonitorTest, ANodeThatVanishesMidReadSaysSoAndTheOthersGoOn) {
  openMonitor();
  write(1, {axis(0, 500)});
  std::string bytes = jsEventBytes(axis(1, 700));
  writeBytes(1, bytes + bytes.substr(0, 3));  // and a record cut short
  fs::remove(home() + "/input/js1");
  closeWriter(1);
  ASSERT_TRUE(pumpUntil([&] { return !shown(1).state.empty() && shown(1).axes[1].value != 0; }));
  EXPECT_EQ(shown(1).state, home() + "/input/js1 has closed: the joystick was unplugged.");
  EXPECT_EQ(shown(1).axes[1].value, 700) << "what was read before the end is shown";
  write(0, {axis(0, -9000)});
  ASSERT_TRUE(pumpUntil([&] { return shown(0).axes[0].value == -9000; }));
  EXPECT_EQ(shown(0).state, "");
}

TEST_F(StickMonitorTest, NodesThatAreGoneOrNoNodesSayWhy) {
  fs::create_symlink(home() + "/input/nothing", home() + "/input/js2");
  fs::create_directory(home() + "/input/js3");
  openMonitor();
  ASSERT_EQ(jsctl().monitorWindow()->monsticks.sticks().size(), 4u);
  EXPECT_EQ(shown(2).state, home() + "/input/js2 is gone: the joystick was unplugged.");
  EXPECT_EQ(shown(2).title, "js2 (not in the joystick list: refresh it)");
  EXPECT_EQ(shown(3).state, home() + "/input/js3 is no joystick node.");
  EXPECT_EQ(shown(1).state, "");
}

TEST_F(StickMonitorTest, ANodeWithoutReadPermissionNamesTheInputGroup) {
  if (geteuid() == 0) GTEST_SKIP() << "as root every node can be read: no permission to take away";
  ASSERT_EQ(chmod((home() + "/input/js1").c_str(), 0200), 0);
  openMonitor();
  EXPECT_EQ(shown(1).state, home() +
                                "/input/js1 cannot be read: no permission. Joystick nodes "
                                "belong to the group input: add yourself to it (sudo "
                                "usermod -aG input $USER) and log in again.");
  EXPECT_EQ(shown(0).state, "");
}

TEST_F(StickMonitorTest, PickingByMovingFillsTheFocusedRowAsChoosingByHandAndTheMapHasIt) {
  Tjsctl& w = jsctl();
  Tstickmon& monitor = openMonitor();
  write(0, {axis(0, 0, true), axis(1, 0, true), axis(2, -32767, true)});
  write(1, {axis(0, 0, true), axis(1, 0, true), axis(2, 0, true)});
  ASSERT_TRUE(pumpUntil([&] { return shown(0).axes[2].value == -32767; }));
  monitor.monpick.userToggle();

  // The throttle rests at one end: less than half of one side's travel is no pick yet.
  w.userFocus(w.src_tab[2]);
  write(0, {axis(2, -20000)});
  pumpFor(40);
  EXPECT_EQ(w.axdis_tab[2]->itemIndex(), -1);
  write(0, {axis(2, -16000)});
  ASSERT_TRUE(pumpUntil([&] { return w.axdis_tab[2]->itemIndex() == 0; }));
  EXPECT_EQ(w.src_tab[2]->itemIndex(), 6);
  EXPECT_EQ(w.src_tab[2]->text(), "6");
  EXPECT_EQ(w.axisRows()[2].label.textColour(), forms::Colour::rgb(0xd0, 0x40, 0x00))
      << "the row flashes";
  EXPECT_EQ(monitor.monstatus.caption(), "Axis 2 now takes src 6 of js0 \"Flight Stick\".");

  // The pedals' Rz to the rudder row; a button row from a button of the pedals.
  w.userFocus(w.axdis_tab[5]);
  write(1, {axis(2, 30000)});
  ASSERT_TRUE(pumpUntil([&] { return w.axdis_tab[5]->itemIndex() == 1; }));
  EXPECT_EQ(w.src_tab[5]->itemIndex(), 5);
  w.userFocus(w.kbdinp_tab[0]);
  write(1, {axis(0, 32000)});  // an axis while a button row has the focus fills nothing
  pumpFor(40);
  EXPECT_EQ(w.bu_tab[0]->itemIndex(), -1);
  EXPECT_EQ(monitor.monstatus.caption(), "A button row has the focus: press a button to fill it.");
  write(1, {button(0, true)});
  ASSERT_TRUE(pumpUntil([&] { return w.bu_tab[0]->itemIndex() == 1; }));
  EXPECT_EQ(monitor.monstatus.caption(), "B1 now takes its button from js1 \"Rudder Pedals\".");
  w.userFocus(w.bu_tab[3]);
  write(0, {button(1, true)});
  ASSERT_TRUE(pumpUntil([&] { return w.bu_tab[3]->itemIndex() == 0; }));
  EXPECT_EQ(monitor.monstatus.caption(),
            "B4 now takes its button from js0 \"Flight Stick\".\nIt passes on that stick's button "
            "4; the one you pressed is button 2, row B2.");

  // The saved map drives axis 2 from the stick's source 6 and axis 5 from the pedals' 5.
  const std::string path = home() + "/joymapx/picked.map";
  platform.fileAnswers.push_back(path);
  platform.confirmAnswers.push_back(true);
  w.normbtns.userSetChecked(0, true);
  w.control<forms::Button>("savemapbut").userClick();
  const std::string map = testing::readFile(path);
  EXPECT_NE(map.find("axis vendor=0x046d product=0xc281 src=6 target=joyaxis axis=2 "),
            std::string::npos)
      << map;
  EXPECT_NE(map.find("axis vendor=0x046d product=0xc282 src=5 target=joyaxis axis=5 "),
            std::string::npos)
      << map;
}

TEST_F(StickMonitorTest, WithPickingOffAMoveLightsEveryRowThatUsesTheControlAndSaysWhatItIs) {
  Tjsctl& w = jsctl();
  Tstickmon& monitor = openMonitor();
  w.axdis_tab[0]->userSelect(0);  // X from the stick's source 0 ...
  w.axdis_tab[3]->userSelect(0);
  w.src_tab[3]->userSelect(0);    // ... and once more on Rx
  w.axdis_tab[1]->userSelect(1);  // the pedals' source 0 is another control
  w.src_tab[1]->userSelect(0);
  w.bu_tab[2]->userSelect(0);
  const forms::Colour lit = forms::Colour::rgb(0xd0, 0x40, 0x00);
  write(0, {axis(0, -30000)});
  ASSERT_TRUE(pumpUntil([&] { return w.axisRows()[0].label.textColour() == lit; }));
  EXPECT_EQ(w.axisRows()[3].label.textColour(), lit);
  EXPECT_TRUE(w.axisRows()[3].label.font().bold);
  EXPECT_EQ(w.axisRows()[1].label.textColour(), forms::kDefaultColour);
  EXPECT_EQ(w.axdis_tab[1]->itemIndex(), 1) << "nothing is filled";
  // The status line says it in words, with what the map makes of the control as the editor
  // stands now: the choices just made by hand count.
  EXPECT_EQ(monitor.monstatus.caption(),
            "You moved src 0 of js0 \"Flight Stick\":\n→ axis 3 (Rx); dead: axis 0 (axis 3 takes "
            "this source).");
  write(0, {button(2, true)});
  ASSERT_TRUE(pumpUntil([&] { return w.buttonRows()[2].label.textColour() == lit; }));
  // B3 has the stick, but its row is not ticked in "Norm btns": the map has no line for it.
  EXPECT_EQ(monitor.monstatus.caption(),
            "You pressed button 3 of js0 \"Flight Stick\":\nnot used.");
  // The light goes out by itself.
  ASSERT_TRUE(
      pumpUntil([&] { return w.axisRows()[0].label.textColour() == forms::kDefaultColour; }, 3000));
  EXPECT_FALSE(w.axisRows()[0].label.font().bold);
}

TEST_F(StickMonitorTest, WhileALoaderStartedFromTheWindowRunsTheMonitorSaysJoymapHoldsTheSticks) {
  Tstickmon& monitor = openMonitor();
  // A stand-in loader: a program named loadmap that waits.
  const std::string loader = home() + "/loadmap";
  fs::copy_file("/bin/sleep", loader);
  monitor.monitor.loaderStarted();
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(loader.c_str()), const_cast<char*>("30"), nullptr};
  ASSERT_EQ(posix_spawn(&pid, loader.c_str(), nullptr, nullptr, argv, environ), 0);
  const bool held = pumpUntil([&] { return monitor.monitor.heldByLoader(); }, 3000);
  EXPECT_TRUE(held);
  EXPECT_EQ(shown(0).state, "held by joymap's loader");
  EXPECT_NE(monitor.monstatus.caption().find("joymap's loader holds the sticks"),
            std::string::npos);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  ASSERT_TRUE(pumpUntil([&] { return !monitor.monitor.heldByLoader(); }, 3000));
  EXPECT_EQ(shown(0).state, "");
  EXPECT_EQ(monitor.monstatus.caption(), "The loader has stopped: move a control.");
}

// The notes beside the controls, as a table over editor states. Each state is set while the
// monitor is open, so the notes follow the editor as it changes.
TEST_F(StickMonitorTest, TheNotesSayWhatTheMapMakesOfEachControlAsTheEditorChanges) {
  Tjsctl& w = jsctl();
  struct Note {
    int stick;
    bool button;
    int index;  // of the stick's axes or buttons
    const char* text;
  };
  struct Case {
    const char* state;
    std::function<void(Tjsctl&)> set;
    std::vector<Note> notes;
  };
  auto axisRow = [](Tjsctl& t, int row, int stick, int source) {
    t.axdis_tab[row]->userSelect(stick);
    t.src_tab[row]->userSelect(source);
  };
  auto keyRow = [](Tjsctl& t, int row, const char* keys) {
    t.keybut_tab[row]->setChecked(true);
    t.kbdinp_tab[row]->userSetText(keys);
  };
  // What the writer says of the row it cannot write, as the window names the row.
  constexpr const char* kNoSource =
      "no map: \"Rx | 3\" has no source axis selected. No source axis: type or pick 0 to 23, "
      "or none.";
  const std::vector<Case> cases = {
      {"nothing chosen", [](Tjsctl&) {}, {{0, false, 0, "not used"}, {0, true, 1, "not used"}}},
      {"X inverted with a deadzone, the throttle on Z, the pedals' Rz on the rudder",
       [&](Tjsctl& t) {
         axisRow(t, 0, 0, 0);
         t.dz_tab[0]->userSetText("10");
         t.Invertax.userSetChecked(0, true);
         axisRow(t, 2, 0, 6);
         axisRow(t, 5, 1, 5);
       },
       {{0, false, 0, "→ axis 0 (X roll), inverted, deadzone 10"},
        {0, false, 2, "→ axis 2 (Z throttle)"},
        {0, false, 1, "not used"},
        {1, false, 2, "→ axis 5 (Rz rudder)"},
        {1, false, 0, "not used"}}},
      {"one source on two axes: the later line wins",
       [&](Tjsctl& t) {
         axisRow(t, 2, 0, 6);
         axisRow(t, 6, 0, 6);
       },
       {{0, false, 2, "→ axis 6; dead: axis 2 (axis 6 takes this source)"}}},
      {"a joystick button, and a keyboard row in both layers with a shift button",
       [&](Tjsctl& t) {
         for (int row : {0, 1, 3}) {
           t.bu_tab[row]->userSelect(0);
           t.normbtns.userSetChecked(row, true);
         }
         keyRow(t, 3, "g");
         t.shiftbtn.userSelect(0);
         t.shftyn.userToggle();  // the shifted layer
         keyRow(t, 3, "[f1]");
         t.shftbtns.userSetChecked(3, true);
       },
       {{0, true, 1, "B2 → button B2"},
        {0, true, 3, "B4 → types g; shifted → types [f1]"},
        {0, true, 0, "shift button"},
        {0, true, 2, "not used"},
        {1, true, 0, "not used"}}},
      {"an axis the writer cannot write",
       [&](Tjsctl& t) {
         t.axdis_tab[3]->userSelect(0);
         t.src_tab[3]->setItemIndex(-1);
       },
       {{0, false, 0, kNoSource}, {0, true, 0, kNoSource}}},
  };
  openMonitor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    w.reseteditor(0);
    for (forms::ComboBox* box : w.axdis_tab) box->setItemIndex(-1);
    for (forms::ComboBox* box : w.bu_tab) box->setItemIndex(-1);
    c.set(w);
    auto noteOf = [&](const Note& n) {
      const auto& stick = shown(n.stick);
      return n.button ? stick.buttons.at(static_cast<size_t>(n.index)).note
                      : stick.axes.at(static_cast<size_t>(n.index)).note;
    };
    pumpUntil([&] {
      return std::all_of(c.notes.begin(), c.notes.end(),
                         [&](const Note& n) { return noteOf(n) == n.text; });
    });
    for (const Note& n : c.notes) {
      EXPECT_EQ(noteOf(n), n.text)
          << "stick " << n.stick << (n.button ? " button " : " axis ") << n.index;
    }
    // The notes come from the very map that saving writes.
    std::string asItStands;
    try {
      asItStands = w.mapAsItStands();
    } catch (const std::exception&) {
      continue;  // nor can it be saved
    }
    w.damapDblClick(w.damap);
    EXPECT_EQ(asItStands, forms::joinLines(w.damap.lines()));
  }
}

}  // namespace
}  // namespace tandrel
