// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The job classes on their own: each built over a bare form holding only the controls it is
// given, and driven through its interface, without the main window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/discovery.h"
#include "editor/editor.h"
#include "forms/headless.h"
#include "forms/textfile.h"
#include "launch/launcher.h"
#include "mapfile/map_writer.h"
#include "runtime/workspace.h"
#include "scripts/installscript.h"
#include "support/program_fixture.h"

namespace tandrel {
namespace {

using testing::readFile;
using testing::ScopedEnv;
using testing::TempDir;
using testing::writeFile;

// Gives each row's controls names of their own: "al" and 3 make "al3".
std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// A form with the 18 axis rows and 18 button rows and the editor's own controls, nothing else.
struct EditorForm : forms::Form {
  // The default initialisers below run before this body, so the check groups already exist when
  // their items are set. The tables are filled last, when both vectors hold all their rows.
  explicit EditorForm(forms::Application& application) : forms::Form(application, "rig") {
    for (int n = 0; n < kRows; ++n) {
      // The braces fill the row by position, so the controls must stand in the order of the row's
      // members. They are also evaluated from left to right, which fixes the order in which the
      // form gets them.
      axes.push_back({add<forms::Label>(numbered("al", n)), add<forms::ComboBox>(numbered("as", n)),
                      add<forms::ComboBox>(numbered("ao", n)),
                      add<forms::Edit>(numbered("ad", n))});
      // Three items let a test choose index 2, which the map writer's test expects back as src=2.
      axes.back().source.assignItems({"0", "1", "2"});
      buttons.push_back({add<forms::Label>(numbered("bl", n)),
                         add<forms::ComboBox>(numbered("bs", n)),
                         add<forms::CheckBox>(numbered("bk", n)),
                         add<forms::Edit>(numbered("bq", n)), add<forms::Edit>(numbered("bc", n))});
    }
    // Each group gets one item per row, so item n belongs to row n: the map writer's test ticks
    // item 1 for button row 1.
    normbtns.setItems(std::vector<std::string>(kRows, "B"));
    shftbtns.setItems(std::vector<std::string>(kRows, "B"));
    Invertax.setItems(std::vector<std::string>(kRows, "A"));
    tables.filltables(axes, buttons);
  }

  std::vector<AxisRow> axes;
  std::vector<ButtonRow> buttons;
  EditorTables tables;
  forms::CheckBox& shftyn = add<forms::CheckBox>("shftyn");
  forms::CheckGroup& normbtns = add<forms::CheckGroup>("normbtns");
  forms::CheckGroup& shftbtns = add<forms::CheckGroup>("shftbtns");
  forms::CheckGroup& Invertax = add<forms::CheckGroup>("Invertax");
  forms::ComboBox& shiftbtn = add<forms::ComboBox>("shiftbtn");
};

// The members are built in the order they are declared, and each takes ones above it: the
// application the platform, the form the application, the editor the form's controls and tables.
// Keep that order.
class EditorClass : public ::testing::Test {
 protected:
  forms::HeadlessPlatform platform;
  forms::Application application{platform};
  EditorForm form{application};
  // Codes the stand-in check refuses: any that holds "bad", or whose key sequence does.
  Editor editor{{form.shftyn, form.normbtns, form.shftbtns, form.Invertax, form.shiftbtn},
                form.tables,
                [](const std::string& code, const std::string& sequence) {
                  // The sequence is looked at first, so its message wins when both texts hold
                  // "bad". An empty answer means the code is accepted. Both returns have to be
                  // std::string, or the lambda's return type could not be deduced.
                  if (sequence.find("bad") != std::string::npos) return "sequence: " + sequence;
                  return code.find("bad") != std::string::npos ? "refused: " + code : "";
                }};
  // There is no range check: n must lie from 0 to kRows - 1.
  ButtonRow& row(int n) { return form.buttons[static_cast<size_t>(n)]; }
};

TEST_F(EditorClass, TheLayerSwitchKeepsEachLayerInItsBank) {
  // Each switch banks the rows of the layer that leaves and shows the other layer's bank.
  struct Switch {
    bool shifted;
    const char* typed;  // into the layer that leaves
    const char* shown;  // then shown of the other layer
    bool keyboard;
    const char* caption;
  };
  // First "unshifted" is typed and the switch to the shifted layer shows an empty row without the
  // keyboard tick. Then "shifted" is typed there, and switching back brings "unshifted" and its
  // tick again.
  const Switch switches[] = {{true, "unshifted", "", false, "Shifted"},
                             {false, "shifted", "unshifted", true, "Not shifted"}};
  // Ticked once, in the unshifted layer. That it is off in the other layer and on again afterwards
  // shows that the tick is banked along with the text.
  row(4).keyboard.setChecked(true);
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.caption);
    row(4).sequence.setText(s.typed);
    // The box already tells the new layer when layerChanged runs, while the rows still hold the
    // old one. The editor has to bank them under the layer the box no longer shows.
    form.shftyn.setChecked(s.shifted);
    editor.layerChanged();
    // Bank 0 is the unshifted layer and bank 1 the shifted one. The text typed before a switch to
    // shifted is therefore looked for in bank 0.
    EXPECT_EQ(editor.bank_kbdinp()[s.shifted ? 0 : 1][4], s.typed);
    EXPECT_EQ(row(4).sequence.text(), s.shown);
    EXPECT_EQ(row(4).keyboard.checked(), s.keyboard);
    EXPECT_EQ(form.shftbtns.visible(), s.shifted);
    EXPECT_EQ(form.normbtns.visible(), !s.shifted);
    EXPECT_EQ(form.shftyn.caption(), s.caption);
  }
}

TEST_F(EditorClass, TheKeyboardRuleAndTheCodeCueFollowTheRowTheyAreGiven) {
  row(7).keyboard.setChecked(true);
  editor.keyboardChanged(7);
  EXPECT_TRUE(row(7).sequence.enabled());
  // These are the nearest numbers outside the rows, one below the first and one past the last.
  for (int outside : {-1, kRows}) editor.keyboardChanged(outside);  // no row: nothing happens

  // With a hint of its own in the field, the test can tell that a warning is added on a new line
  // below it and that a good code takes away just the warning.
  row(7).code.setHint("own hint");
  editor.setKeyCode(7, "a bad code");
  EXPECT_EQ(row(7).code.textColour(), forms::kRed);
  EXPECT_EQ(row(7).code.hint(), "own hint\nrefused: a bad code");
  editor.setKeyCode(7, "a good code");
  EXPECT_EQ(row(7).code.textColour(), forms::kDefaultColour);
  EXPECT_EQ(row(7).code.hint(), "own hint");
  // The check sees the row's key sequence with its code.
  row(7).sequence.setText("a bad#sequence");
  editor.setKeyCode(7, "a good code");
  EXPECT_EQ(row(7).code.hint(), "own hint\nsequence: a bad#sequence");
  // With the sequence empty again, the next warning can come from the code alone.
  row(7).sequence.setText("");
  editor.setKeyCode(7, "a good code");

  // A joystick row writes no code, so its field warns of nothing.
  editor.setKeyCode(7, "bad again");
  // The code is not touched here. The warning goes because keyboardChanged looks at the row again
  // after its kind has changed.
  row(7).keyboard.setChecked(false);
  editor.keyboardChanged(7);
  EXPECT_FALSE(row(7).sequence.enabled());
  EXPECT_EQ(row(7).code.hint(), "own hint");
}

TEST_F(EditorClass, TranslatingAndTheButtonsResetWorkOnTheRowsAndBanks) {
  row(2).keyboard.setChecked(true);
  row(2).sequence.setText("ab");
  row(3).sequence.setText("not typed");  // a joystick row
  editor.translateAll();
  // Each typed key becomes the key, REL and the key again, with two blanks between one key and the
  // next.
  EXPECT_EQ(row(2).code.text(), "a REL a  b REL b");
  EXPECT_EQ(row(3).code.text(), "");
  // Copies the rows on show into bank 1 without switching layers. Without this, bank 1 would have
  // nothing in row 2 and the check after the reset would prove nothing.
  editor.savebank(1);
  form.shiftbtn.assignItems({"1", "2"});
  form.shiftbtn.setItemIndex(1);
  form.Invertax.setChecked(5, true);

  // Argument 2 resets the buttons: rows, banks and the shift button's choice. The tick in Invertax
  // must survive it and goes with argument 1 below.
  editor.reseteditor(2);
  EXPECT_EQ(row(2).sequence.text(), "");
  EXPECT_FALSE(row(2).keyboard.checked());
  EXPECT_EQ(editor.bank_kbdinp()[1][2], "");
  EXPECT_EQ(form.shiftbtn.itemIndex(), -1);
  EXPECT_TRUE(form.Invertax.checked(5)) << "the buttons reset leaves the axes alone";
  editor.reseteditor(1);
  EXPECT_FALSE(form.Invertax.checked(5));
}

// The lister as a stub on a PATH of its own.
class DiscoveryClass : public ::testing::Test {
 protected:
  // The lines become the format of the shell's printf inside single quotes. A test therefore
  // writes \\n for a line end, and a percent sign or a single quote in the lines would spoil the
  // script.
  void lister(const std::string& lines) {
    writeFile(tmp.path() + "/joyls.sh", "#!/bin/sh\nprintf '" + lines + "'\n", 0755);
  }

  TempDir tmp;
  // The temporary folder comes first, so the stub is found before a joyls.sh installed on the
  // system. It needs tmp to be declared above, since its path is read here.
  ScopedEnv path{"PATH", tmp.path() + ":/usr/bin:/bin"};
  forms::HeadlessPlatform platform;
  forms::Application application{platform};
  EditorForm form{application};
  forms::Memo& tmpmemo = form.add<forms::Memo>("tmpmemo");
  forms::ComboBox& joysticks = form.add<forms::ComboBox>("joysticks");
  forms::Memo& jsdisp = form.add<forms::Memo>("jsdisp");
  forms::ComboBox& tmpcombo = form.add<forms::ComboBox>("tmpcombo");
  forms::ComboBox& tmpnames = form.add<forms::ComboBox>("tmpnames");
  Discovery discovery{{tmpmemo, joysticks, jsdisp, tmpcombo, tmpnames}, form.tables, application};
};

TEST_F(DiscoveryClass, StickLinesFillEveryStickBoxAndTheDefaultStickChoosesForAll) {
  lister(
      "js0:vendor=0x046d product=0xc215:Logitech Extreme 3D:axes=4:buttons=12\\n"
      "js1:vendor=0x044f product=0xb10a:T.16000M:axes=4:buttons=16\\n");
  discovery.getsticks(false);
  // The ids are the second field between the colons of a lister line, and the items keep the order
  // of the lines.
  EXPECT_EQ(tmpcombo.items(), (std::vector<std::string>{"vendor=0x046d product=0xc215",
                                                        "vendor=0x044f product=0xb10a"}));
  EXPECT_EQ(jsdisp.lines().size(), 2u);
  for (const AxisRow& axis : form.axes) EXPECT_EQ(axis.stick.items(), tmpnames.items());
  for (const ButtonRow& button : form.buttons) EXPECT_EQ(button.stick.items(), tmpnames.items());

  // Index 1 is the second stick. Row 17 is the last button row, so the choice has to reach the end
  // of the table.
  tmpcombo.userSelect(1);
  discovery.setdefaultstick();
  EXPECT_EQ(form.axes[5].stick.itemIndex(), 1);
  EXPECT_EQ(form.buttons[17].stick.itemIndex(), 1);
}

TEST_F(DiscoveryClass, AnActivationThatFailsAsTheOneBeforeSaysNothing) {
  // No stub was written in this test, and removing a file that is not there is no error. The line
  // makes sure that the lister is missing from the folder.
  std::filesystem::remove(tmp.path() + "/joyls.sh");
  // The argument true stands for an activation. The first failure is thrown, the same one again is
  // swallowed, and with false it is thrown even though it is already known.
  EXPECT_THROW(discovery.getsticks(true), std::runtime_error);
  EXPECT_NO_THROW(discovery.getsticks(true));
  EXPECT_THROW(discovery.getsticks(false), std::runtime_error) << "the user's own asking reports";
}

// The base class builds the form and the editor before the members here, which add their controls
// to that form and hand both to the writer.
class MapWriterClass : public EditorClass {
 protected:
  forms::Memo& damap = form.add<forms::Memo>("damap");
  forms::ComboBox& tmpcombo = form.add<forms::ComboBox>("tmpcombo");
  forms::ComboBox& tmpnames = form.add<forms::ComboBox>("tmpnames");
  forms::FileDialog savemap{application, forms::FileDialog::Kind::Save};
  Workspace workspace;
  MapWriter writer{{form, damap, tmpcombo, tmpnames, savemap}, form.tables, editor, workspace};
};

TEST_F(MapWriterClass, WritesTheRowsOfBothLayersAndLeavesTheShownLayerAsItWas) {
  // The ids and the name share index 0 in their boxes. That is how a row showing "Flight Stick"
  // comes out as vendor=0x1234 product=0x0001.
  tmpcombo.assignItems({"vendor=0x1234 product=0x0001"});
  tmpnames.assignItems({"Flight Stick"});
  form.axes[3].stick.assignItems({"Flight Stick"});
  form.axes[3].stick.setItemIndex(0);
  form.axes[3].source.setItemIndex(2);
  form.axes[3].deadzone.setText("5");
  // Button 1 types keys in the unshifted layer, which the rows do not show.
  row(1).stick.assignItems({"Flight Stick"});
  row(1).stick.setItemIndex(0);
  row(1).keyboard.setChecked(true);
  row(1).sequence.setText("q");
  form.normbtns.setChecked(1, true);
  // The switch moves "q" into bank 0 and clears the row for the shifted layer. The writer can then
  // find "q" in the bank alone, as the row holds "on show".
  form.shftyn.setChecked(true);
  editor.layerChanged();
  row(1).sequence.setText("on show");

  writer.damapDblClick();
  const std::string map = forms::joinLines(damap.lines());
  EXPECT_NE(map.find("axis vendor=0x1234 product=0x0001 src=2 target=joyaxis axis=3 deadzone=5"),
            std::string::npos)
      << map;
  EXPECT_NE(map.find("|q"), std::string::npos) << map;
  EXPECT_EQ(row(1).sequence.text(), "on show");
  EXPECT_EQ(editor.bank_kbdcode()[0][1], "q REL q") << "the written layer keeps its translation";
}

TEST(LauncherClass, TheGameListIsReadIntoTheEditorAndTheChooserAndSavedBack) {
  TempDir data;
  writeFile(data.path() + "/gamelist.tdl", "fgfs|~/joymapx/f.map\nxonotic\n");
  forms::HeadlessPlatform platform;
  forms::Application application{platform};
  forms::Form form{application, "rig"};
  auto& gamelist = form.add<forms::Memo>("gamelist");
  auto& rungame = form.add<forms::ComboBox>("rungame");
  forms::FileDialog openmap{application, forms::FileDialog::Kind::Open};
  const Workspace workspace{data.path(), "", data.path()};
  Launcher launcher{{gamelist, rungame, openmap}, workspace, application};

  launcher.loadgamelist();
  EXPECT_EQ(gamelist.lines(), (std::vector<std::string>{"fgfs|~/joymapx/f.map", "xonotic"}));
  EXPECT_EQ(rungame.items(), gamelist.lines());

  // This changes the editor alone. The third item in the chooser, checked below, comes from the
  // save.
  gamelist.addLine("supertuxkart");
  launcher.savegamelist();
  EXPECT_EQ(readFile(data.path() + "/gamelist.tdl"),
            "fgfs|~/joymapx/f.map\nxonotic\nsupertuxkart\n");
  EXPECT_EQ(rungame.itemCount(), 3);
  EXPECT_TRUE(platform.messages.empty());
}

TEST(ScriptInstallerClass, FillsTheMemosAndInstallsThemIntoTheScriptFolder) {
  TempDir home;
  std::filesystem::create_directory(home.path() + "/bin");
  forms::HeadlessPlatform platform;
  forms::Application application{platform};
  forms::Form form{application, "rig"};
  auto& joyls = form.add<forms::Memo>("joylsscript");
  auto& joyaxes = form.add<forms::Memo>("getmapscript");
  auto& runit = form.add<forms::Memo>("runitscript");
  const Workspace workspace{home.path(), home.path() + "/bin/", ""};
  // The constructor already fills the memos and sets which are read-only, as the checks before
  // installscripts show.
  ScriptInstaller installer{{joyls, joyaxes, runit}, workspace, application};
  const std::string sources = std::string(TANDREL_SOURCE_DIR) + "/scripts/";
  // The memo's text has no line end after its last line, so the file's closing one is added for
  // the comparison.
  EXPECT_EQ(joyls.text() + "\n", readFile(sources + "joyls.sh"));
  EXPECT_TRUE(joyls.readOnly());
  EXPECT_TRUE(joyaxes.readOnly());
  EXPECT_FALSE(runit.readOnly());

  installer.installscripts();
  EXPECT_EQ(readFile(home.path() + "/bin/runit.sh"), readFile(sources + "runit.sh"));
  EXPECT_TRUE(platform.messages.empty());

  // Into a script folder that is a file, nothing can go: one message names every script.
  std::filesystem::remove_all(home.path() + "/bin");
  // An empty file now has the folder's name, so no path below it can be created and all three
  // scripts fail for the same reason.
  writeFile(home.path() + "/bin", "");
  installer.installscripts();
  // The first installation left no message, so this one comes from the second call and covers all
  // three failures.
  ASSERT_EQ(platform.messages.size(), 1u);
  for (const char* script : {"joyls.sh", "joyaxes.sh", "runit.sh"}) {
    EXPECT_NE(platform.messages[0].find(home.path() + "/bin/" + script), std::string::npos);
  }
}

}  // namespace
}  // namespace tandrel
