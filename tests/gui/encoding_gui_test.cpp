// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Text that is not UTF-8 on the real widgetset: a joystick name and a game list with Latin-1
// bytes are shown with U+FFFD instead of blanking the whole text (GTK would log a critical, which
// fails the test), the list survives an edit and a save in its .orig copy, and the game chooser
// with thousands of entries opens at once and still completes and selects.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gdk/gdkkeysyms.h>

#include "forms/gtk/testing.h"
#include "forms/textfile.h"
#include "gui/gui_support.h"
#include "gui/program_on_screen.h"

namespace tandrel::gui {
namespace {

namespace fs = std::filesystem;
using forms::gtk::testing::answerMessageBox;
using forms::gtk::testing::doubleClick;
using forms::gtk::testing::entryOf;
using forms::gtk::testing::pressKey;
using forms::gtk::testing::pumpEvents;
using forms::gtk::testing::typeText;
using forms::gtk::testing::waitFor;
using forms::gtk::testing::widgetOf;
using forms::gtk::testing::windowOf;
using Lines = std::vector<std::string>;

const std::string kFffd = "\xef\xbf\xbd";

std::string joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

class EncodingGuiTest : public ::testing::Test {
 protected:
  Tjsctl& jsctl() { return screen.jsctl(); }
  std::string listFile() const { return screen.home() + "/joymapx/gamelist.tdl"; }

  ProgramOnScreen screen;
};

TEST_F(EncodingGuiTest, NamesAndGameListsThatAreNoUtf8ShowWithReplacementsAndLoseNothing) {
  // The stick's name with a Latin-1 "ö"; the pedals as they are.
  const std::string devices = screen.home() + "/devices";
  std::string list = forms::readTextFile(TANDREL_SOURCE_DIR "/tests/fixtures/devices/joysticks");
  list.replace(list.find("Force 3D Pro"), 12, "Force 3D Pr\xf6");
  forms::writeTextFileAtomically(devices, list);
  testing::ScopedEnv deviceList("JOYLS_DEVICES", devices);
  screen.attachJoysticks({"js0", "js1"});

  fs::create_directory(screen.home() + "/joymapx");
  const std::string latin1 = "caf\xe9 --fast|/maps/\xe9t\xe9.map\nplain|/maps/a.map\n";
  forms::writeTextFileAtomically(listFile(), latin1);
  const Lines shownEntries = {"caf" + kFffd + " --fast|/maps/" + kFffd + "t" + kFffd + ".map",
                              "plain|/maps/a.map"};

  std::string message;
  {
    auto answer = answerMessageBox(&message);
    screen.start();
    EXPECT_TRUE(answer.answered());
  }
  EXPECT_NE(message.find(listFile() + ".orig"), std::string::npos) << message;
  ASSERT_TRUE(screen.showMainWindow());

  const std::string stickName = "\"Logitech Logitech Force 3D Pr" + kFffd + "\":";
  const Lines stickLines = {stickName + "0,1,6:288,289,290,291:vendor=0x046d product=0xc286",
                            kPedalsLine};
  ASSERT_TRUE(waitFor([&] { return viewText(widgetOf(jsctl().jsdisp)) == joined(stickLines); }))
      << viewText(widgetOf(jsctl().jsdisp));
  EXPECT_EQ(modelItems(widgetOf(*jsctl().axdis_tab[0])), (Lines{stickName, kStickNames[1]}));

  GtkWidget* editor = widgetOf(jsctl().gamelist);
  EXPECT_EQ(viewText(editor), joined(shownEntries));
  ASSERT_TRUE(waitFor([&] { return modelItems(widgetOf(jsctl().rungame)) == shownEntries; }));

  // The user adds an entry at the end and saves with a double click.
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(editor));
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(buffer, &end);
  gtk_text_buffer_place_cursor(buffer, &end);
  ASSERT_TRUE(pressKey(editor, GDK_KEY_Return));
  ASSERT_TRUE(typeText(editor, "newgame"));
  ASSERT_TRUE(doubleClick(editor));
  Lines saved = shownEntries;
  saved.push_back("newgame");
  ASSERT_TRUE(waitFor([&] { return jsctl().rungame.items() == saved; }));
  EXPECT_EQ(forms::readTextFile(listFile() + ".orig"), latin1);
  EXPECT_EQ(forms::readTextFile(listFile()), forms::joinLines(saved));

  // Read again, as the next start does: every entry is there, and nothing more is said.
  jsctl().loadgamelist();
  pumpEvents();
  EXPECT_EQ(viewText(editor), joined(saved));
  EXPECT_EQ(modelItems(widgetOf(jsctl().rungame)), saved);
}

// A joystick named by 4 KB of text, of characters of one to three bytes, is listed whole in the
// joystick memo and in every stick box, and chosen, without the window growing.
TEST_F(EncodingGuiTest, AFourKilobyteJoystickNameIsListedWholeAndChosen) {
  std::string name;
  while (name.size() < 4096) name += "Stick \xc3\xbc\xe2\x82\xac ";
  name.resize(4096);
  while ((static_cast<unsigned char>(name.back()) & 0xC0) == 0x80 ||
         static_cast<unsigned char>(name.back()) >= 0xC0) {
    name.pop_back();  // whole characters only
  }
  const std::string devices = screen.home() + "/devices";
  std::string list = forms::readTextFile(TANDREL_SOURCE_DIR "/tests/fixtures/devices/joysticks");
  list.replace(list.find("Logitech Logitech Force 3D Pro"), 30, name);
  forms::writeTextFileAtomically(devices, list);
  testing::ScopedEnv deviceList("JOYLS_DEVICES", devices);
  screen.attachJoysticks({"js0", "js1"});
  screen.start();
  ASSERT_TRUE(screen.showMainWindow());
  GtkWidget* window = GTK_WIDGET(windowOf(jsctl()));
  GtkAllocation before;
  gtk_widget_get_allocation(window, &before);

  const std::string stick = "\"" + name + "\":";
  const std::string line = stick + "0,1,6:288,289,290,291:vendor=0x046d product=0xc286";
  ASSERT_TRUE(
      waitFor([&] { return viewText(widgetOf(jsctl().jsdisp)) == line + "\n" + kPedalsLine; }));
  EXPECT_EQ(modelItems(widgetOf(*jsctl().axdis_tab[0])), (Lines{stick, kStickNames[1]}));
  // Chosen in the widget, as the user chooses it.
  gtk_combo_box_set_active(GTK_COMBO_BOX(widgetOf(*jsctl().axdis_tab[0])), 0);
  pumpEvents();
  EXPECT_EQ(jsctl().axdis_tab[0]->itemIndex(), 0);
  EXPECT_TRUE(entryText(entryOf(*jsctl().axdis_tab[0])) == stick);
  GtkAllocation after;
  gtk_widget_get_allocation(window, &after);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
}

// The popup of the combo box, once it is on screen: a window of its own, holding the list.
GtkWidget* mappedPopup() {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w; w = w->next) {
    auto* window = GTK_WINDOW(w->data);
    GtkWindowType type;
    g_object_get(window, "type", &type, nullptr);
    if (type == GTK_WINDOW_POPUP && gtk_widget_get_mapped(GTK_WIDGET(window))) {
      found = GTK_WIDGET(window);
    }
  }
  g_list_free(windows);
  return found;
}

TEST_F(EncodingGuiTest, TheGameChooserOpensAtOnceWithTenThousandEntries) {
  fs::create_directory(screen.home() + "/joymapx");
  Lines entries;
  for (int n = 0; n < 10000; ++n) entries.push_back("game " + std::to_string(n) + "|/maps/m.map");
  forms::writeTextFileAtomically(listFile(), forms::joinLines(entries));
  screen.start();
  ASSERT_TRUE(screen.showMainWindow());
  GtkWidget* chooser = widgetOf(jsctl().rungame);
  ASSERT_TRUE(waitFor([&] { return modelItems(chooser).size() == entries.size(); }));

  const auto began = std::chrono::steady_clock::now();
  gtk_combo_box_popup(GTK_COMBO_BOX(chooser));
  ASSERT_TRUE(waitFor([] { return mappedPopup() != nullptr; }));
  const auto took = std::chrono::steady_clock::now() - began;
  EXPECT_LT(took, std::chrono::seconds(1));
  // A list, not a menu: its rows are those of a tree view.
  GtkWidget* popup = mappedPopup();
  GtkWidget* rows = gtk_window_get_focus(GTK_WINDOW(popup));
  ASSERT_TRUE(GTK_IS_TREE_VIEW(rows));

  // The user moves along the list and takes the entry there with Return. Simulated keys put
  // the pointer on the list's middle, and the row under the pointer is taken first.
  auto key = [rows](guint keyval) {
    GdkWindow* window = gtk_widget_get_window(rows);
    bool sent = gdk_test_simulate_key(window, -1, -1, keyval, GdkModifierType(0), GDK_KEY_PRESS) &&
                gdk_test_simulate_key(window, -1, -1, keyval, GdkModifierType(0), GDK_KEY_RELEASE);
    pumpEvents();
    return sent;
  };
  ASSERT_TRUE(key(GDK_KEY_Down));
  GtkTreeIter row;
  ASSERT_TRUE(gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(rows)),
                                              nullptr, &row));
  GtkTreePath* path =
      gtk_tree_model_get_path(gtk_combo_box_get_model(GTK_COMBO_BOX(chooser)), &row);
  const int chosen = gtk_tree_path_get_indices(path)[0];
  gtk_tree_path_free(path);
  ASSERT_TRUE(key(GDK_KEY_Return));
  ASSERT_TRUE(waitFor([] { return mappedPopup() == nullptr; }));
  EXPECT_EQ(jsctl().rungame.itemIndex(), chosen);
  GtkWidget* entry = entryOf(jsctl().rungame);
  EXPECT_EQ(entryText(entry), entries[static_cast<size_t>(chosen)]);

  // Typed text selects nothing here: only a chosen entry is ever run.
  ASSERT_TRUE(typeText(entry, "x"));
  pumpEvents();
  EXPECT_EQ(jsctl().rungame.itemIndex(), -1);
}

}  // namespace
}  // namespace tandrel::gui
