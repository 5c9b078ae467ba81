// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Joystick discovery through the real installed joyls.sh: a fixture device list and node folder
// stand in for the kernel's, and a stub jscal gives each node's driver mapping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/stickfield.h"
#include "forms/shown_text.h"
#include "support/program_fixture.h"
#include "ui/tjsctl.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The driver mappings, in jscal's form: axis count, axis codes, button count, button codes.
constexpr const char* kJscal = R"(#!/bin/bash
case ${2##*/} in
js0) list=3,0,1,6,4,288,289,290,291 ;;
js1) list=3,0,1,5,1,288 ;;
*) list=2,0,1,2,288,289 ;;
esac
echo "jscal -u $list $2"
)";

constexpr const char* kPlaceholderId = "empty:vendor=0x0000 product=0x000";

// One joystick as the kernel's device list describes it.
struct Device {
  std::string node;  // js0, js1, ...
  std::string name;
  std::string vendor = "046d";
  std::string product = "C286";  // the kernel may write upper case; ids are lower case
  bool hasIdLine = true;
};

std::string blockOf(const Device& d, int number) {
  std::string block;
  if (d.hasIdLine)
    block += "I: Bus=0003 Vendor=" + d.vendor + " Product=" + d.product + " Version=0110\n";
  block += "N: Name=\"" + d.name + "\"\n";
  block += "P: Phys=usb-0000:00:14.0-" + std::to_string(number) + "/input0\n";
  block += "S: Sysfs=/devices/pci0000:00/usb1/1-" + std::to_string(number) + "/input/input" +
           std::to_string(number) + "\n";
  block += "U: Uniq=\n";
  block += "H: Handlers=event" + std::to_string(number) + " " + d.node + " \n";
  block += "B: EV=1b\n\n";
  return block;
}

// The ids and names in the editor for the usual pair.
const std::string kStickLine =
    "\"Logitech Logitech Force 3D Pro\":0,1,6:288,289,290,291:vendor=0x046d product=0xc286";
const std::string kPedalsLine =
    "\"Saitek Pro Flight Rudder Pedals\":0,1,5:288:vendor=0x06a3 product=0x0763";
const std::string kStickId = "vendor=0x046d product=0xc286";
const std::string kPedalsId = "vendor=0x06a3 product=0x0763";
const std::string kStickName = "\"Logitech Logitech Force 3D Pro\":";
const std::string kPedalsName = "\"Saitek Pro Flight Rudder Pedals\":";

Device stick(const std::string& node) { return {node, "Logitech Logitech Force 3D Pro"}; }
Device pedals(const std::string& node) {
  return {node, "Saitek Pro Flight Rudder Pedals", "06a3", "0763"};
}

class Discovery : public testing::ProgramFixture {
 protected:
  Discovery()
      : devices_("JOYLS_DEVICES", home() + "/devices"), nodes_("JOYLS_NODES", home() + "/input") {}

  void SetUp() override {
    writeStub("jscal", kJscal);
    attach({});
    start();
  }

  // Makes exactly these joysticks attached: their blocks in the device list, among an unrelated
  // device, and a node for each.
  void attach(const std::vector<Device>& devices) {
    fs::remove_all(home() + "/input");
    fs::create_directory(home() + "/input");
    std::string list =
        "I: Bus=0019 Vendor=0000 Product=0001 Version=0000\nN: Name=\"Power Button\"\n"
        "P: Phys=PNP0C0C/button/input0\nS: Sysfs=/devices/LNXSYSTM:00/input/input0\nU: Uniq=\n"
        "H: Handlers=kbd event0 \nB: EV=3\n\n";
    for (size_t i = 0; i < devices.size(); ++i) {
      list += blockOf(devices[i], static_cast<int>(i) + 1);
      testing::writeFile(home() + "/input/" + devices[i].node, "");
    }
    testing::writeFile(home() + "/devices", list);
  }

  // The 36 stick boxes, the axes' first.
  std::vector<forms::ComboBox*> boxes() {
    std::vector<forms::ComboBox*> all(jsctl().axdis_tab.begin(), jsctl().axdis_tab.end());
    all.insert(all.end(), jsctl().bu_tab.begin(), jsctl().bu_tab.end());
    return all;
  }
  std::vector<int> selections() {
    std::vector<int> out;
    for (const forms::ComboBox* box : boxes()) out.push_back(box->itemIndex());
    return out;
  }
  // Each box shows the name of the item it has selected, or nothing.
  void expectTextsMatchSelections() {
    for (const forms::ComboBox* box : boxes()) {
      const int i = box->itemIndex();
      EXPECT_EQ(box->text(), i < 0 ? "" : box->items()[static_cast<size_t>(i)]) << box->name();
    }
  }

 private:
  testing::ScopedEnv devices_;
  testing::ScopedEnv nodes_;
};

TEST_F(Discovery, TwoJoysticksFillTheParallelLists) {
  Tjsctl& w = jsctl();
  w.dz_tab[2]->userSetText("25");
  w.src_tab[4]->userSelect(7);
  w.Invertax.userSetChecked(3, true);
  w.keybut_tab[1]->userToggle();
  w.kbdinp_tab[1]->userSetText("abc");
  attach({stick("js0"), pedals("js1")});

  w.userActivate();

  const Lines lines{kStickLine, kPedalsLine};
  EXPECT_EQ(w.tmpmemo.lines(), lines);
  EXPECT_EQ(w.joysticks.items(), lines);
  EXPECT_EQ(w.jsdisp.lines(), lines);
  EXPECT_EQ(w.tmpcombo.items(), (Lines{kStickId, kPedalsId}));
  EXPECT_EQ(w.tmpcombo.itemIndex(), -1);
  EXPECT_EQ(w.tmpcombo.text(), "");
  EXPECT_EQ(w.tmpnames.items(), (Lines{kStickName, kPedalsName}));
  for (const forms::ComboBox* box : boxes()) {
    EXPECT_EQ(box->items(), w.tmpnames.items()) << box->name();
    EXPECT_EQ(box->itemIndex(), -1) << box->name();
    EXPECT_EQ(box->text(), "") << box->name();
  }
  // Nothing else of the editor is touched.
  EXPECT_EQ(w.dz_tab[2]->text(), "25");
  EXPECT_EQ(w.src_tab[4]->itemIndex(), 7);
  EXPECT_TRUE(w.Invertax.checked(3));
  EXPECT_EQ(w.kbdinp_tab[1]->text(), "abc");
  EXPECT_TRUE(platform.errors.empty());
}

// A device name that is not UTF-8 (a Latin-1 "é") costs no joystick: it is listed with U+FFFD,
// and a map written afterwards names it that way.
TEST_F(Discovery, ANameThatIsNoUtf8IsListedWithReplacementCharacters) {
  Tjsctl& w = jsctl();
  attach({{"js0",
           "Joyst\xe9"
           "ck Pro"},
          pedals("js1")});
  w.userActivate();
  const std::string name =
      "\"Joyst\xef\xbf\xbd"
      "ck Pro\":";
  const Lines lines{name + "0,1,6:288,289,290,291:" + kStickId, kPedalsLine};
  EXPECT_EQ(w.joysticks.items(), lines);
  EXPECT_EQ(w.jsdisp.lines(), lines);
  EXPECT_EQ(w.tmpcombo.items(), (Lines{kStickId, kPedalsId}));
  EXPECT_EQ(w.tmpnames.items(), (Lines{name, kPedalsName}));
  for (const forms::ComboBox* box : boxes()) EXPECT_EQ(box->items(), w.tmpnames.items());

  w.axdis_tab[0]->userSelect(0);
  w.damapDblClick(w);
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_NE(w.damap.text().find("X axis " + name), std::string::npos) << w.damap.text();
  EXPECT_TRUE(forms::isShowable(w.damap.text()));
}

// However often discovery runs without a joystick, the placeholder is offered once: the lists
// (and the cost of each activation) do not grow.
TEST_F(Discovery, NoJoystickOffersThePlaceholderOnce) {
  Tjsctl& w = jsctl();
  const Lines help = w.jsdisp.lines();

  for (int i = 0; i < 50; ++i) w.userActivate();
  w.jsdisp.userDoubleClick();

  EXPECT_TRUE(w.tmpmemo.lines().empty());
  EXPECT_EQ(w.joysticks.itemCount(), 0);
  EXPECT_EQ(w.jsdisp.lines(), help);
  EXPECT_EQ(w.tmpcombo.items(), Lines{kPlaceholderId});
  EXPECT_EQ(w.tmpnames.items(), Lines{"Choose stick"});

  // The stick boxes still hold their design items; choosing the placeholder selects them where
  // a box has an item 0.
  w.tmpcombo.userSelect(0);
  EXPECT_EQ(w.axdis_tab[0]->items(), Lines{"Choose stick"});
  EXPECT_EQ(w.axdis_tab[0]->itemIndex(), 0);
  for (int n = 1; n < kRows; ++n) {
    EXPECT_TRUE(w.axdis_tab[n]->items().empty());
    EXPECT_EQ(w.axdis_tab[n]->itemIndex(), -1);
  }
  for (const forms::ComboBox* box : w.bu_tab) {
    EXPECT_EQ(box->items(), Lines{"src"});
    EXPECT_EQ(box->itemIndex(), 0);
  }
  expectTextsMatchSelections();
  EXPECT_TRUE(platform.errors.empty());
}

TEST_F(Discovery, NoJoystickAfterSomeKeepsTheOldListsAndChoices) {
  Tjsctl& w = jsctl();
  attach({stick("js0"), pedals("js1")});
  w.joysticks.userDoubleClick();
  w.tmpcombo.userSelect(1);
  w.axdis_tab[3]->userSelect(0);
  const std::vector<int> chosen = selections();

  attach({});
  w.joysticks.userDoubleClick();
  w.joysticks.userDoubleClick();

  EXPECT_EQ(w.tmpcombo.items(), (Lines{kStickId, kPedalsId, kPlaceholderId}));
  EXPECT_EQ(w.tmpnames.items(), (Lines{kStickName, kPedalsName, "Choose stick"}));
  EXPECT_EQ(w.jsdisp.lines(), (Lines{kStickLine, kPedalsLine}));
  EXPECT_EQ(selections(), chosen);
  for (const forms::ComboBox* box : boxes()) {
    EXPECT_EQ(box->items(), (Lines{kStickName, kPedalsName})) << box->name();
  }
  // No box has an item at the placeholder's index.
  w.tmpcombo.userSelect(2);
  EXPECT_EQ(selections(), chosen);
  expectTextsMatchSelections();
}

// Stick lines cut at their first ":" for the name and at the first "vendor" for the id.
TEST_F(Discovery, IdsAndNamesOfUnusualLines) {
  Tjsctl& w = jsctl();
  attach({{"js0", "Acme: Pro Stick", "1234", "ABCD"},
          {"js1", "Best vendor stick"},
          {"js2", "Broken Pad", "", "", false}});

  w.userActivate();

  EXPECT_EQ(w.joysticks.items(),
            (Lines{"\"Acme: Pro Stick\":0,1,6:288,289,290,291:vendor=0x1234 product=0xabcd",
                   "\"Best vendor stick\":0,1,5:288:vendor=0x046d product=0xc286",
                   "\"Broken Pad\":0,1:288,289:"}));
  EXPECT_EQ(w.tmpcombo.items(),
            (Lines{"vendor=0x1234 product=0xabcd", "vendor stick\"", "_not_found"}));
  EXPECT_EQ(w.tmpnames.items(), (Lines{"\"Acme:", "\"Best vendor stick\":", "\"Broken Pad\":"}));
  EXPECT_EQ(w.bu_tab[17]->items(), w.tmpnames.items());
}

// joyls.sh always prints a ":", so a lister of the user's own stands in for it here.
TEST_F(Discovery, EmptyLineCountsAsAJoystick) {
  Tjsctl& w = jsctl();
  writeStub("joyls.sh", "#!/bin/sh\necho '" + kStickLine + "'\necho\n");

  w.userActivate();

  EXPECT_EQ(w.joysticks.items(), (Lines{kStickLine, ""}));
  EXPECT_EQ(w.tmpcombo.items(), (Lines{kStickId, "_not_found"}));
  EXPECT_EQ(w.tmpnames.items(), (Lines{kStickName, ""}));
  EXPECT_EQ(w.axdis_tab[0]->items(), (Lines{kStickName, ""}));
}

TEST_F(Discovery, DefaultStickSelectsItInEveryStickBox) {
  Tjsctl& w = jsctl();
  attach({stick("js0"), pedals("js1")});
  w.userActivate();
  w.axdis_tab[5]->userSelect(0);
  w.src_tab[5]->userSelect(9);
  w.dz_tab[5]->userSetText("30");

  w.tmpcombo.userSelect(1);
  EXPECT_EQ(selections(), std::vector<int>(2 * kRows, 1));
  expectTextsMatchSelections();
  EXPECT_EQ(w.src_tab[5]->itemIndex(), 9);
  EXPECT_EQ(w.dz_tab[5]->text(), "30");

  // Typing into the selector selects nothing, so the boxes stay.
  w.tmpcombo.userType("vendor=0x046d");
  EXPECT_EQ(selections(), std::vector<int>(2 * kRows, 1));

  w.tmpcombo.userSelect(0);
  EXPECT_EQ(selections(), std::vector<int>(2 * kRows, 0));
}

// Every activation of the window runs discovery; the choices follow their joystick by its id.
TEST_F(Discovery, ChoicesSurviveRediscoveryAndFollowTheirJoystick) {
  Tjsctl& w = jsctl();
  attach({stick("js0"), pedals("js1")});
  w.userActivate();
  w.tmpcombo.userSelect(0);
  w.axdis_tab[2]->userSelect(1);
  w.bu_tab[3]->userSelect(1);
  w.bu_tab[4]->userSelect(-1);
  std::vector<int> chosen = selections();

  w.userActivate();
  EXPECT_EQ(selections(), chosen);
  expectTextsMatchSelections();

  // The two joysticks swap nodes: each box keeps its joystick at the new place.
  attach({pedals("js0"), stick("js1")});
  w.userActivate();
  EXPECT_EQ(w.tmpcombo.items(), (Lines{kPedalsId, kStickId}));
  std::vector<int> swapped = chosen;
  for (int& i : swapped) i = i < 0 ? -1 : 1 - i;
  EXPECT_EQ(selections(), swapped);
  EXPECT_EQ(w.axdis_tab[2]->text(), kPedalsName);
  EXPECT_EQ(w.axdis_tab[0]->text(), kStickName);
  expectTextsMatchSelections();

  // The stick is unplugged: its boxes lose their choice, and do not get it back by themselves.
  attach({pedals("js0")});
  w.userActivate();
  std::vector<int> left = swapped;
  for (int& i : left) i = i == 0 ? 0 : -1;
  EXPECT_EQ(selections(), left);
  expectTextsMatchSelections();
  attach({pedals("js0"), stick("js1")});
  w.userActivate();
  EXPECT_EQ(selections(), left);
}

// Counts the list rebuilds a widget would have to make.
class ItemsCounter : public forms::ControlPeer {
 public:
  int rebuilds = 0;
  void update(forms::Aspect aspect, int) override { rebuilds += aspect == forms::Aspect::Items; }
};

// A discovery hands each shown list to its widget once, however many joysticks it finds, and
// not at all when the list stays what it was.
TEST_F(Discovery, EachListIsRebuiltOncePerDiscovery) {
  Tjsctl& w = jsctl();
  attach({stick("js0"), pedals("js1"), stick("js2")});
  std::vector<forms::ComboBox*> lists = boxes();
  lists.push_back(&w.tmpcombo);
  std::vector<ItemsCounter> counters(lists.size());
  for (size_t i = 0; i < lists.size(); ++i) lists[i]->attachPeer(&counters[i]);
  auto expectRebuilds = [&](int count, const char* when) {
    for (size_t i = 0; i < lists.size(); ++i) {
      EXPECT_EQ(counters[i].rebuilds, count) << lists[i]->name() << " " << when;
    }
  };

  w.userActivate();
  expectRebuilds(1, "after the first discovery");
  w.axdis_tab[0]->userSelect(1);
  w.userActivate();
  expectRebuilds(1, "after a discovery of the same joysticks");
  EXPECT_EQ(w.axdis_tab[0]->itemIndex(), 1);
  expectTextsMatchSelections();
  attach({stick("js0"), pedals("js1")});
  w.userActivate();
  expectRebuilds(2, "after a joystick went");

  for (forms::ComboBox* list : lists) list->attachPeer(nullptr);
  expectTextsMatchSelections();
}

// Two joysticks of one model share an id: a box keeps its place while the id there is the same,
// else it takes the first joystick with that id.
TEST_F(Discovery, JoysticksOfOneModelKeepTheirPlace) {
  Tjsctl& w = jsctl();
  attach({stick("js0"), stick("js1"), pedals("js2")});
  w.userActivate();
  w.axdis_tab[0]->userSelect(1);
  w.axdis_tab[1]->userSelect(0);
  w.axdis_tab[2]->userSelect(2);

  w.userActivate();
  EXPECT_EQ(w.axdis_tab[0]->itemIndex(), 1);
  EXPECT_EQ(w.axdis_tab[1]->itemIndex(), 0);
  EXPECT_EQ(w.axdis_tab[2]->itemIndex(), 2);

  attach({stick("js1"), pedals("js2")});
  w.userActivate();
  EXPECT_EQ(w.tmpcombo.items(), (Lines{kStickId, kPedalsId}));
  EXPECT_EQ(w.axdis_tab[0]->itemIndex(), 0);
  EXPECT_EQ(w.axdis_tab[1]->itemIndex(), 0);
  EXPECT_EQ(w.axdis_tab[2]->itemIndex(), 1);
}

TEST_F(Discovery, MissingListerIsReportedAndChangesNothingElse) {
  Tjsctl& w = jsctl();
  attach({stick("js0"), pedals("js1")});
  w.userActivate();
  w.tmpcombo.userSelect(1);
  fs::remove(home() + "/bin/joyls.sh");

  w.userActivate();

  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_EQ(platform.errors[0], scriptGoneError("joyls.sh"));
  EXPECT_TRUE(w.tmpmemo.lines().empty());
  EXPECT_EQ(w.joysticks.items(), (Lines{kStickLine, kPedalsLine}));
  EXPECT_EQ(w.jsdisp.lines(), (Lines{kStickLine, kPedalsLine}));
  EXPECT_EQ(w.tmpcombo.items(), (Lines{kStickId, kPedalsId}));
  EXPECT_EQ(w.tmpnames.items(), (Lines{kStickName, kPedalsName}));
  EXPECT_EQ(selections(), std::vector<int>(2 * kRows, 1));
}

// A first start as on a fresh Debian account: no $HOME/bin yet, and a PATH without it. Start-up
// makes the folder and adds it to PATH, so the lister runs, and so does its own call of the
// extractor for each joystick's codes.
class FirstStartDiscovery : public Discovery {
 protected:
  testing::ScopedEnv path_{"PATH", stubs() + ":/usr/local/bin:/usr/bin:/bin"};
};

TEST_F(FirstStartDiscovery, FindsTheJoysticksWithTheScriptFolderAddedToPath) {
  EXPECT_EQ(std::string(std::getenv("PATH")),
            stubs() + ":/usr/local/bin:/usr/bin:/bin:" + home() + "/bin");
  attach({stick("js0"), pedals("js1")});
  jsctl().userActivate();
  EXPECT_TRUE(platform.errors.empty()) << platform.errors.front();
  EXPECT_EQ(jsctl().jsdisp.lines(), (Lines{kStickLine, kPedalsLine}));
}

// Closing the error dialog activates the window again: the same failure does not bring the
// dialog back, a double click asks again, and a failure after a discovery that ran is new.
TEST_F(Discovery, AMissingListerIsReportedOncePerRunOfFailures) {
  Tjsctl& w = jsctl();
  const std::string lister = home() + "/bin/joyls.sh";
  const std::string away = home() + "/joyls.sh.away";
  fs::rename(lister, away);
  w.userActivate();
  w.userActivate();
  w.userActivate();
  EXPECT_EQ(platform.errors.size(), 1u);
  w.jsdisp.userDoubleClick();
  EXPECT_EQ(platform.errors.size(), 2u);
  w.userActivate();
  EXPECT_EQ(platform.errors.size(), 2u);

  fs::rename(away, lister);
  w.userActivate();
  fs::rename(lister, away);
  w.userActivate();
  EXPECT_EQ(platform.errors.size(), 3u);
  EXPECT_EQ(platform.errors.back(), scriptGoneError("joyls.sh"));
}

// Without jscal the lister still lists the sticks, with empty codes; the user is told why, once.
TEST_F(Discovery, AMissingJscalIsNotedOncePerRun) {
  Tjsctl& w = jsctl();
  attach({stick("js0"), pedals("js1")});
  w.userActivate();
  EXPECT_TRUE(platform.messages.empty());

  // The system's programs without jscal, in case the machine has one.
  fs::remove(stubs() + "/jscal");
  const std::string tools = home() + "/tools";
  fs::create_directory(tools);
  for (const auto& entry : fs::directory_iterator("/usr/bin")) {
    if (entry.path().filename() != "jscal")
      fs::create_symlink(entry.path(), tools / entry.path().filename());
  }
  testing::ScopedEnv path("PATH", stubs() + ":" + home() + "/bin:" + tools);
  for (int i = 0; i < 3; ++i) w.userActivate();
  w.jsdisp.userDoubleClick();

  EXPECT_EQ(w.tmpnames.items(), (Lines{kStickName, kPedalsName}));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].starts_with("jscal was not found on PATH"))
      << platform.messages[0];
  EXPECT_NE(platform.messages[0].find("apt install joystick"), std::string::npos);
  EXPECT_TRUE(platform.errors.empty());
}

TEST(Stickfield, Cases) {
  const struct {
    const char* line;
    const char* key;
    const char* stop;
    std::string field;
  } cases[] = {
      {"\"Pad\":0,1:288:vendor=0x046d product=0xc286", "vendor", ":",
       "vendor=0x046d product=0xc286"},
      {"\"Pad\":0,1:288:", "vendor", ":", "_not_found"},
      {"vendor=0x046d product=0xc286", "vendor", ":", "_not_found"},
      {"xvendor=1:2", "vendor", ":", "vendor=1"},
      {"\"My vendor\":0:1:vendor=0x1 product=0x2", "vendor", ":", "vendor\""},
      {"", "vendor", ":", "_not_found"},
  };
  for (const auto& c : cases) EXPECT_EQ(stickfield(c.line, c.key, c.stop), c.field) << c.line;
  // At most 255 characters from the key on.
  const std::string longLine = "x" + std::string(300, 'v');
  EXPECT_EQ(stickfield(longLine, "v", ":"), std::string(255, 'v'));

  EXPECT_EQ(stickname("\"Acme: Pro\":0:1:vendor"), "\"Acme:");
  EXPECT_EQ(stickname("no colon"), "");
  EXPECT_EQ(stickname(":"), ":");
}

}  // namespace
}  // namespace tandrel
