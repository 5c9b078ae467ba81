// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The mapping editor of the real program on the real widgetset: discovery filling the stick boxes
// when the window becomes active, the translation of a key sequence on a double click, and the
// layer switch.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "forms/textfile.h"
#include "gui/gui_support.h"
#include "gui/program_on_screen.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::answerConfirm;
using forms::gtk::testing::answerFileDialog;
using forms::gtk::testing::click;
using forms::gtk::testing::doubleClick;
using forms::gtk::testing::entryOf;
using forms::gtk::testing::typeText;
using forms::gtk::testing::widgetOf;
using forms::gtk::testing::windowOf;

std::string captionOf(GtkWidget* checkButton) {
  return gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(checkButton))));
}

bool ticked(GtkWidget* toggle) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(toggle)); }

// The colour a label draws its text in, and whether it is one of the widget's own.
struct TextColour {
  bool own;
  guint16 red, green, blue;
  bool operator==(const TextColour&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TextColour& c) {
  return out << (c.own ? "own " : "theme ") << c.red << "," << c.green << "," << c.blue;
}

TextColour textColourOf(GtkWidget* label) {
  const GdkColor& fg = gtk_widget_get_style(label)->fg[GTK_STATE_NORMAL];
  bool own = gtk_widget_get_modifier_style(label)->color_flags[GTK_STATE_NORMAL] & GTK_RC_FG;
  return {own, fg.red, fg.green, fg.blue};
}

constexpr TextColour kRedText{true, 0xffff, 0, 0};

// The colour an entry draws its text in, and whether it is one of the widget's own.
TextColour entryColourOf(GtkWidget* entry) {
  const GdkColor& text = gtk_widget_get_style(entry)->text[GTK_STATE_NORMAL];
  bool own = gtk_widget_get_modifier_style(entry)->color_flags[GTK_STATE_NORMAL] & GTK_RC_TEXT;
  return {own, text.red, text.green, text.blue};
}

std::string tooltipOf(GtkWidget* widget) {
  gchar* text = gtk_widget_get_tooltip_text(widget);
  std::string tooltip = text ? text : "";
  g_free(text);
  return tooltip;
}

// The program with two joysticks attached, its main window shown and active.
class EditorGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.attachJoysticks({"js0", "js1"});
    screen.start();
    ASSERT_TRUE(screen.program().started());
    ASSERT_TRUE(screen.showMainWindow());
  }

  Tjsctl& jsctl() { return screen.jsctl(); }

  ProgramOnScreen screen;
};

TEST_F(EditorGuiTest, TheWindowsActivationFillsTheStickBoxesWithTheJoysticksFound) {
  EXPECT_EQ(modelItems(widgetOf(*jsctl().axdis_tab[0])), kStickNames);
  EXPECT_EQ(modelItems(widgetOf(*jsctl().axdis_tab[17])), kStickNames);
  EXPECT_EQ(modelItems(widgetOf(*jsctl().bu_tab[0])), kStickNames);
  EXPECT_EQ(modelItems(widgetOf(jsctl().tmpcombo)), kStickIds);
  EXPECT_EQ(entryText(entryOf(*jsctl().axdis_tab[0])), "") << "nothing is chosen yet";
  EXPECT_EQ(viewText(widgetOf(jsctl().jsdisp)), kStickLine + "\n" + kPedalsLine);
}

TEST_F(EditorGuiTest, ADoubleClickOnAnEnabledKeySequenceFieldTranslatesIt) {
  GtkWidget* keyboard = widgetOf(*jsctl().keybut_tab[5]);
  GtkWidget* sequence = widgetOf(*jsctl().kbdinp_tab[5]);
  GtkWidget* code = widgetOf(*jsctl().kbdcode_tab[5]);
  ASSERT_FALSE(gtk_widget_is_sensitive(sequence)) << "a row without its keyboard box ticked";
  ASSERT_TRUE(click(keyboard));
  ASSERT_TRUE(jsctl().keybut_tab[5]->checked());
  ASSERT_TRUE(gtk_widget_is_sensitive(sequence));

  ASSERT_TRUE(typeText(sequence, "[leftctrl]c"));
  EXPECT_EQ(jsctl().kbdinp_tab[5]->text(), "[leftctrl]c");
  EXPECT_EQ(jsctl().kbdcode_tab[5]->text(), "") << "typing alone translates nothing";
  ASSERT_TRUE(doubleClick(sequence));
  EXPECT_EQ(jsctl().kbdcode_tab[5]->text(), "leftctrl c REL c  REL leftctrl");
  EXPECT_EQ(entryText(code), "leftctrl c REL c  REL leftctrl");

  // A disabled field takes no double click.
  jsctl().kbdinp_tab[6]->setText("x");
  ASSERT_FALSE(gtk_widget_is_sensitive(widgetOf(*jsctl().kbdinp_tab[6])));
  doubleClick(widgetOf(*jsctl().kbdinp_tab[6]));
  EXPECT_EQ(entryText(widgetOf(*jsctl().kbdcode_tab[6])), "");
}

// A key sequence of 10,000 characters is taken, translated whole at a double click and flagged,
// in a moment and without the window growing: joymap would cut its code.
TEST_F(EditorGuiTest, ATenThousandCharacterKeySequenceIsTranslatedAndFlagged) {
  GtkWidget* window = GTK_WIDGET(windowOf(jsctl()));
  GtkAllocation before;
  gtk_widget_get_allocation(window, &before);
  std::string keys;
  while (keys.size() < 10000) keys += "abcdefghij[f1]";
  keys.resize(10000);
  GtkWidget* sequence = widgetOf(*jsctl().kbdinp_tab[2]);
  GtkWidget* code = widgetOf(*jsctl().kbdcode_tab[2]);
  ASSERT_TRUE(click(widgetOf(*jsctl().keybut_tab[2])));
  gtk_test_text_set(sequence, keys.c_str());
  EXPECT_EQ(jsctl().kbdinp_tab[2]->text(), keys);

  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(doubleClick(sequence));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
  const std::string translated = jsctl().kbdcode_tab[2]->text();
  EXPECT_TRUE(translated.starts_with("a REL a  b REL b  ")) << translated.substr(0, 80);
  EXPECT_GT(translated.size(), keys.size());
  // The field shows the code, or as much of it as a GTK entry holds (65,534 characters).
  const std::string shown = entryText(code);
  EXPECT_GE(shown.size(), std::min<size_t>(translated.size(), 65534));
  EXPECT_TRUE(translated.starts_with(shown));
  EXPECT_EQ(entryColourOf(code), kRedText);
  forms::gtk::testing::pumpEvents();
  GtkAllocation after;
  gtk_widget_get_allocation(window, &after);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
}

TEST_F(EditorGuiTest, TickingShftynShowsTheShiftedLayerInRedAndUntickingItTheUnshiftedOne) {
  GtkWidget* layer = widgetOf(jsctl().shftyn);
  GtkWidget* layerLabel = gtk_bin_get_child(GTK_BIN(layer));
  GtkWidget* normal = widgetOf(jsctl().normbtns);
  GtkWidget* shifted = widgetOf(jsctl().shftbtns);
  GtkWidget* shiftedLabel = gtk_frame_get_label_widget(GTK_FRAME(shifted));
  GtkWidget* keyboard = widgetOf(*jsctl().keybut_tab[5]);
  GtkWidget* sequence = widgetOf(*jsctl().kbdinp_tab[5]);
  // Button 6 types keys in the unshifted layer only.
  ASSERT_TRUE(click(keyboard));
  ASSERT_TRUE(gtk_widget_is_sensitive(sequence));

  ASSERT_TRUE(click(layer));
  EXPECT_TRUE(jsctl().shftyn.checked());
  EXPECT_EQ(captionOf(layer), "Shifted");
  EXPECT_TRUE(gtk_widget_get_mapped(shifted));
  EXPECT_FALSE(gtk_widget_get_visible(normal));
  EXPECT_TRUE(gtk_widget_is_sensitive(shifted));
  EXPECT_EQ(textColourOf(layerLabel), kRedText);
  EXPECT_EQ(textColourOf(shiftedLabel), kRedText);
  EXPECT_EQ(jsctl().shftbtns.textColour(), forms::kRed);
  EXPECT_FALSE(ticked(keyboard)) << "the shifted layer's rows are empty";
  EXPECT_FALSE(gtk_widget_is_sensitive(sequence));

  ASSERT_TRUE(click(layer));
  EXPECT_FALSE(jsctl().shftyn.checked());
  EXPECT_EQ(captionOf(layer), "Not shifted");
  EXPECT_TRUE(gtk_widget_get_mapped(normal));
  EXPECT_FALSE(gtk_widget_get_visible(shifted));
  EXPECT_FALSE(gtk_widget_is_sensitive(shifted));
  // The theme's colours, as labels of the same kinds that were never coloured have them.
  EXPECT_EQ(textColourOf(layerLabel), textColourOf(gtk_bin_get_child(GTK_BIN(keyboard))));
  EXPECT_EQ(textColourOf(shiftedLabel),
            textColourOf(gtk_frame_get_label_widget(GTK_FRAME(normal))));
  EXPECT_TRUE(ticked(keyboard)) << "the unshifted layer comes back";
  EXPECT_TRUE(gtk_widget_is_sensitive(sequence));
}

// A digit is no key of joymap's: the translated code shows red with the hint as its tooltip's last
// line, "Save map" asks first (Cancel keeps the old file and the caption), and the fixed code
// looks as any other.
TEST_F(EditorGuiTest, ACodeJoymapWouldRefuseIsRedAndSaveMapAsksFirst) {
  const int row = 4;  // B5
  GtkWidget* sequence = widgetOf(*jsctl().kbdinp_tab[row]);
  GtkWidget* code = widgetOf(*jsctl().kbdcode_tab[row]);
  const std::string plainHint = tooltipOf(code);
  const TextColour plainColour = entryColourOf(code);
  ASSERT_TRUE(click(widgetOf(*jsctl().keybut_tab[row])));
  ASSERT_TRUE(typeText(sequence, "1"));
  ASSERT_TRUE(doubleClick(sequence));
  EXPECT_EQ(entryText(code), "1 REL 1");
  EXPECT_EQ(entryColourOf(code), kRedText);
  EXPECT_EQ(tooltipOf(code), plainHint + "\njoymap has no key 1; type [num1] for it");

  jsctl().bu_tab[row]->setItemIndex(0);
  jsctl().normbtns.setChecked(row, true);
  // The file dialog records the chosen file among the recently used ones there.
  std::filesystem::create_directories(screen.home() + "/.local/share");
  const std::string path = screen.home() + "/joymapx/b5.map";
  const std::string old = "# the map as it was\n";
  tandrel::testing::writeFile(path, old);
  jsctl().setCaption("Joystick mixer control: before");
  GtkWidget* save = widgetOf(jsctl().control<forms::Button>("savemapbut"));
  {
    std::string asked;
    auto file = answerFileDialog(path);
    auto cancel = answerConfirm(false, &asked);
    ASSERT_TRUE(click(save));
    ASSERT_TRUE(file.answered());
    ASSERT_TRUE(cancel.answered());
    EXPECT_NE(asked.find("B5: joymap has no key 1; type [num1] for it"), std::string::npos)
        << asked;
    EXPECT_EQ(tandrel::testing::readFile(path), old);
    EXPECT_EQ(jsctl().caption(), "Joystick mixer control: before");
  }
  {
    auto file = answerFileDialog(path);
    auto proceed = answerConfirm(true);
    ASSERT_TRUE(click(save));
    ASSERT_TRUE(file.answered());
    ASSERT_TRUE(proceed.answered());
    EXPECT_NE(tandrel::testing::readFile(path).find("target=kbd button=\"1 REL 1\""),
              std::string::npos);
    EXPECT_EQ(jsctl().caption(), "Joystick mixer control: " + path + " (map)");
  }

  // The user selects the sequence and types the fix over it.
  gtk_widget_grab_focus(sequence);
  gtk_editable_select_region(GTK_EDITABLE(sequence), 0, -1);
  ASSERT_TRUE(typeText(sequence, "[num1]"));
  ASSERT_EQ(entryText(sequence), "[num1]");
  ASSERT_TRUE(doubleClick(sequence));
  EXPECT_EQ(entryText(code), "num1 REL num1");
  EXPECT_EQ(entryColourOf(code), plainColour);
  EXPECT_EQ(tooltipOf(code), plainHint);
}

}  // namespace
}  // namespace tandrel::gui
