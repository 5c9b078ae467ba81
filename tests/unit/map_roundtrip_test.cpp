// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Save, full reset, load the stick selection, load the key sequences, translate both layers: the
// editor holds again the state it was saved with. The states are generated at random from a fixed
// seed, within what a map file carries: an axis or button without a stick has no line, so it is
// generated as a reset leaves it; the button reader takes a button's stick from its unshifted
// line, so every button with a stick is active in the unshifted layer; the shifted layer is
// written only while a shift button is chosen, and the shift button is read back only from its
// own line, so it is one of the buttons with a stick; joystick-mode rows keep no key sequence; and
// the extractor reads key sequences the way the shell's read does, so they neither begin nor end
// with a blank and hold no backslash, and a "|" or "=" in them would be read as map syntax.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "forms/textfile.h"
#include "support/program_fixture.h"
#include "ui/tjsctl.h"

namespace tandrel {
namespace {

template <typename T>
using PerRow = std::array<T, kRows>;

constexpr const char* kSticks =
    "#!/bin/sh\n"
    "echo '\"Flight Stick\":0,1,6:288,289,290,291:vendor=0x1234 product=0x0001'\n"
    "echo '\"Rudder Pedals\":0,1,2:288:vendor=0x1234 product=0x0002'\n"
    "echo '\"Throttle: Quadrant\":0,1,2,5:288,289:vendor=0x07b5 product=0x0317'\n";
constexpr int kStickCount = 3;

struct Layer {
  PerRow<bool> keyboard{};
  PerRow<std::string> keys, codes;
  bool operator==(const Layer&) const = default;
};

struct Editor {
  PerRow<int> axisSticks{}, sources{};
  PerRow<std::string> deadzones;
  PerRow<bool> inverted{};
  PerRow<int> buttonSticks{};
  PerRow<bool> normal{}, shifted{};
  std::array<Layer, 2> layers;
  int shiftButton = -1;
  bool operator==(const Editor&) const = default;
};

void PrintTo(const Editor& e, std::ostream* os) {
  auto row = [os](const char* what, auto get) {
    *os << "\n  " << what << ":";
    for (int n = 0; n < kRows; ++n) *os << " " << get(n);
  };
  row("axis sticks", [&](int n) { return std::to_string(e.axisSticks[n]); });
  row("sources", [&](int n) { return std::to_string(e.sources[n]); });
  row("deadzones", [&](int n) { return e.deadzones[n]; });
  row("inverted", [&](int n) { return std::to_string(e.inverted[n]); });
  row("button sticks", [&](int n) { return std::to_string(e.buttonSticks[n]); });
  row("normal", [&](int n) { return std::to_string(e.normal[n]); });
  row("shifted", [&](int n) { return std::to_string(e.shifted[n]); });
  for (int l = 0; l < 2; ++l) {
    row(l ? "shifted keyboard" : "keyboard",
        [&](int n) { return std::to_string(e.layers[l].keyboard[n]); });
    row(l ? "shifted keys" : "keys", [&](int n) { return "\"" + e.layers[l].keys[n] + "\""; });
    row(l ? "shifted codes" : "codes", [&](int n) { return "\"" + e.layers[l].codes[n] + "\""; });
  }
  *os << "\n  shift button: " << e.shiftButton;
}

// The editor with the unshifted layer on show: the shifted layer is in bank 1.
Editor capture(const Tjsctl& w) {
  Editor e;
  for (int n = 0; n < kRows; ++n) {
    e.axisSticks[n] = w.axdis_tab[n]->itemIndex();
    e.sources[n] = w.src_tab[n]->itemIndex();
    e.deadzones[n] = w.dz_tab[n]->text();
    e.inverted[n] = w.Invertax.checked(n);
    e.buttonSticks[n] = w.bu_tab[n]->itemIndex();
    e.normal[n] = w.normbtns.checked(n);
    e.shifted[n] = w.shftbtns.checked(n);
    e.layers[0].keyboard[n] = w.keybut_tab[n]->checked();
    e.layers[0].keys[n] = w.kbdinp_tab[n]->text();
    e.layers[0].codes[n] = w.kbdcode_tab[n]->text();
    e.layers[1].keyboard[n] = w.bank_keybut()[1][n];
    e.layers[1].keys[n] = w.bank_kbdinp()[1][n];
    e.layers[1].codes[n] = w.bank_kbdcode()[1][n];
  }
  e.shiftButton = w.shiftbtn.itemIndex();
  return e;
}

class StateMaker {
 public:
  explicit StateMaker(unsigned seed) : rng_(seed) {}

  // An editor state the map carries whole; codes are left to the translator.
  Editor make() {
    Editor e;
    e.deadzones.fill("0");
    for (int n = 0; n < kRows; ++n) {
      e.sources[n] = n;
      e.axisSticks[n] = chance(0.6) ? pick(0, kStickCount - 1) : -1;
      if (e.axisSticks[n] < 0) continue;
      e.sources[n] = pick(0, 23);
      if (chance(0.5)) e.deadzones[n] = std::to_string(pick(1, 5000));
      e.inverted[n] = chance(0.5);
    }
    std::vector<int> withStick;
    for (int n = 0; n < kRows; ++n) {
      e.buttonSticks[n] = chance(0.6) ? pick(0, kStickCount - 1) : -1;
      if (e.buttonSticks[n] < 0) continue;
      withStick.push_back(n);
      e.normal[n] = true;
      fillRow(e.layers[0], n);
    }
    if (!withStick.empty() && chance(0.9)) {
      e.shiftButton =
          withStick[static_cast<size_t>(pick(0, static_cast<int>(withStick.size()) - 1))];
      for (int n : withStick) {
        e.shifted[n] = chance(0.5);
        if (e.shifted[n]) fillRow(e.layers[1], n);
      }
    }
    return e;
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  void fillRow(Layer& layer, int n) {
    layer.keyboard[n] = chance(0.6);
    if (layer.keyboard[n]) layer.keys[n] = keys();
  }

  // Keys as a user types them, bracketed names, shell characters and non-ASCII letters among
  // them, with single or double blanks between keys.
  std::string keys() {
    static const std::vector<std::string> kKeys = {
        "a",          "q",           "z",         "A",     "Q",  "Z", "0", "7",
        ",",          ".",           ";",         "'",     "/",  "-", "!", "?",
        "#",          "\"",          "(",         "*",     "&",  "$", "`", "~",
        "<",          "{",           "%",         "^",     ":",  "[", "]", "[f1]",
        "[leftctrl]", "[leftshift]", "[LeftAlt]", "[kp5]", "[]", "é", "ß", "$(touch x)"};
    std::string text;
    const int count = pick(0, 10);
    for (int i = 0; i < count; ++i) {
      if (i > 0 && chance(0.3)) text += chance(0.5) ? " " : "  ";
      text += kKeys[static_cast<size_t>(pick(0, static_cast<int>(kKeys.size()) - 1))];
    }
    return text;
  }

  std::mt19937 rng_;
};

class MapRoundTrip : public testing::ProgramFixture {
 protected:
  void SetUp() override {
    start();
    writeStub("joyls.sh", kSticks);
    jsctl().jsdisp.userDoubleClick();
    ASSERT_EQ(jsctl().tmpcombo.itemCount(), kStickCount);
  }

  void click(const char* button) { jsctl().control<forms::Button>(button).userClick(); }
  void withFile(const char* button, const std::string& path) {
    platform.fileAnswers.push_back(path);
    click(button);
  }
  // Keys the way users type them give maps joymap refuses; they are saved anyway.
  void save(const std::string& path) {
    platform.confirmAnswers = {true};
    withFile("savemapbut", path);
    platform.confirmAnswers.clear();
  }

  // Puts the state into the editor as a user would, from a full reset.
  void enter(const Editor& e) {
    Tjsctl& w = jsctl();
    click("resettandrel");
    for (int n = 0; n < kRows; ++n) {
      if (e.axisSticks[n] >= 0) w.axdis_tab[n]->userSelect(e.axisSticks[n]);
      w.src_tab[n]->userSelect(e.sources[n]);
      w.dz_tab[n]->userSetText(e.deadzones[n]);
      w.Invertax.userSetChecked(n, e.inverted[n]);
      if (e.buttonSticks[n] >= 0) w.bu_tab[n]->userSelect(e.buttonSticks[n]);
      w.normbtns.userSetChecked(n, e.normal[n]);
    }
    if (e.shiftButton >= 0) w.shiftbtn.userSelect(e.shiftButton);
    for (int layer : {0, 1}) {
      if (layer == 1) w.shftyn.userToggle();
      for (int n = 0; n < kRows; ++n) {
        if (layer == 1) w.shftbtns.userSetChecked(n, e.shifted[n]);
        if (e.layers[layer].keyboard[n]) w.keybut_tab[n]->userToggle();
        w.kbdinp_tab[n]->userSetText(e.layers[layer].keys[n]);
      }
      click("translate_btns");
    }
    w.shftyn.userToggle();
  }
};

// The loads bring the sequences back with their codes translated, so saving at once writes the
// map byte for byte as it went in, and the editor, codes included, is the one that was saved.
TEST_F(MapRoundTrip, GeneratedEditorStatesComeBack) {
  constexpr unsigned kSeed = 20240611;
  constexpr int kStates = 60;
  StateMaker maker(kSeed);
  const std::string path = home() + "/joymapx/round trip.map";
  const std::string again = home() + "/joymapx/saved again.map";
  for (int round = 0; round < kStates; ++round) {
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", state " + std::to_string(round));
    enter(maker.make());
    const Editor saved = capture(jsctl());

    save(path);
    click("resettandrel");
    for (forms::Edit* deadzone : jsctl().dz_tab) deadzone->userSetText("99");
    withFile("loadsticks", path);
    withFile("loadmapbut", path);
    save(again);
    ASSERT_EQ(testing::readFile(again), testing::readFile(path));
    click("resettandrel");
    withFile("loadsticks", path);
    withFile("loadmapbut", path);

    ASSERT_TRUE(platform.errors.empty()) << platform.errors.front();
    ASSERT_EQ(capture(jsctl()), saved) << testing::readFile(path);
    for (int n = 0; n < kRows; ++n) {
      EXPECT_EQ(jsctl().kbdinp_tab[n]->enabled(), jsctl().keybut_tab[n]->checked());
    }
  }
}

// The example map's state, whose shift button gives every axis line a shifted copy right after
// it. A full reset and both loads bring the state back, and saving at once, without translating,
// writes the same bytes: no key output is lost, and the codes are back.
TEST_F(MapRoundTrip, ExampleWithItsShiftedAxisCopies) {
  Editor e;
  for (int n = 0; n < kRows; ++n) {
    e.axisSticks[n] = e.buttonSticks[n] = -1;
    e.sources[n] = n;
    e.deadzones[n] = "0";
  }
  for (int axis : {0, 1, 2}) e.axisSticks[axis] = 0;
  e.sources[2] = 6;
  e.inverted[1] = e.inverted[2] = true;
  e.deadzones[2] = "20";
  e.axisSticks[5] = 1;
  e.sources[5] = 2;
  e.deadzones[5] = "15";
  for (int button : {0, 1, 2, 3}) {
    e.buttonSticks[button] = 0;
    e.normal[button] = true;
  }
  e.layers[0].keyboard[1] = e.layers[0].keyboard[3] = true;
  e.layers[0].keys[1] = "[f1]";
  e.layers[0].keys[3] = "Hi";
  e.shiftButton = 2;
  e.shifted[1] = true;
  e.layers[1].keyboard[1] = true;
  e.layers[1].keys[1] = "[leftctrl]c";
  enter(e);
  const Editor saved = capture(jsctl());
  const std::string path = home() + "/joymapx/example.map";
  const std::string again = home() + "/joymapx/again.map";

  save(path);
  ASSERT_TRUE(platform.confirmations.empty()) << platform.confirmations[0].text;
  const std::vector<std::string> lines = forms::splitLines(testing::readFile(path));
  std::vector<std::string> axisLines;
  for (const std::string& line : lines) {
    if (line.starts_with("axis ")) axisLines.push_back(line);
  }
  ASSERT_EQ(axisLines.size(), 8u);
  for (size_t i = 0; i < axisLines.size(); i += 2) {
    std::string copy = axisLines[i];
    const size_t comment = copy.find(" #");
    if (copy.find(" flags=invert") != std::string::npos) {
      copy.replace(copy.find(" flags=invert"), 13, " flags=\"invert,shift\"");
    } else {
      copy.insert(comment, " flags=\"shift\"");
    }
    EXPECT_EQ(axisLines[i + 1], copy);
  }

  click("resettandrel");
  withFile("loadsticks", path);
  withFile("loadmapbut", path);
  save(again);
  EXPECT_EQ(testing::readFile(again), testing::readFile(path));
  EXPECT_EQ(capture(jsctl()), saved);
  EXPECT_TRUE(platform.errors.empty());
}

}  // namespace
}  // namespace tandrel
