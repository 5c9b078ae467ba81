// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The main window of the real program on the real widgetset: the help window it opens, its
// activation event (which runs joystick discovery) each time it becomes the active window
// again, the error dialog for an error that escapes a handler, and screenshots of the windows.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gdk/gdkkeysyms.h>

#include <set>

#include "forms/gtk/dialogs.h"
#include "gui/gui_support.h"
#include "gui/program_on_screen.h"
#include "ui/tstickpic.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::accessibleId;
using forms::gtk::testing::click;
using forms::gtk::testing::closeAsTheUserWould;
using forms::gtk::testing::DialogAnswer;
using forms::gtk::testing::doubleClick;
using forms::gtk::testing::entryOf;
using forms::gtk::testing::findNamed;
using forms::gtk::testing::itemOf;
using forms::gtk::testing::pressKeyIn;
using forms::gtk::testing::saveScreenshot;
using forms::gtk::testing::showAndActivate;
using forms::gtk::testing::typeText;
using forms::gtk::testing::waitFor;
using forms::gtk::testing::widgetOf;
using forms::gtk::testing::windowOf;

// Saves a picture of the window in the build folder's screenshots and checks it holds the whole
// window.
void expectScreenshot(forms::Form& form, const std::string& file) {
  GdkPixbuf* png = screenshotInCorner(form, file);
  ASSERT_NE(png, nullptr) << file;
  GtkWindow* window = windowOf(form);
  GtkAllocation area;
  gtk_widget_get_allocation(GTK_WIDGET(window), &area);
  EXPECT_EQ(gdk_pixbuf_get_width(png), area.width) << file;
  EXPECT_EQ(gdk_pixbuf_get_height(png), area.height) << file;
  g_object_unref(png);
}

// The program with two joysticks attached, its main window shown and active.
class MainWindowGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.attachJoysticks({"js0", "js1"});
    screen.countListerRuns();
    screen.start();
    ASSERT_TRUE(screen.program().started());
    ASSERT_TRUE(screen.showMainWindow());
    ASSERT_EQ(screen.listerRuns(), 1) << "the first activation runs discovery";
  }

  Tjsctl& jsctl() { return screen.jsctl(); }
  Tstickpic& help() { return screen.program().stickpic; }
  GtkWidget* button(const char* name) { return widgetOf(jsctl().control<forms::Button>(name)); }
  std::function<bool()> isActive(forms::Form& form) {
    return [&form] { return bool(gtk_window_is_active(windowOf(form))); };
  }
  std::function<bool()> listerRan(int times) {
    return [this, times] { return screen.listerRuns() == times; };
  }

  ProgramOnScreen screen;
};

TEST_F(MainWindowGuiTest, ShowShortHelpShowsOneHelpWindowThatKeepsWhatWasTyped) {
  ASSERT_TRUE(click(button("showUIhelp")));
  ASSERT_TRUE(waitFor(isActive(help())));
  GtkWindow* helpWindow = windowOf(help());
  EXPECT_STREQ(gtk_window_get_title(helpWindow), "Help");
  EXPECT_TRUE(isAbove(helpWindow, windowOf(jsctl())));
  EXPECT_FALSE(gtk_window_get_modal(helpWindow));
  // Centred on the main window where it stands (the screen moved it from its design place),
  // moved no further than keeps it on the screen.
  GdkRectangle main{}, shown{};
  gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(windowOf(jsctl()))), &main);
  gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(helpWindow)), &shown);
  GdkScreen* screen = gtk_window_get_screen(helpWindow);
  EXPECT_NEAR(shown.x,
              std::clamp(main.x + (main.width - shown.width) / 2, 0,
                         gdk_screen_get_width(screen) - shown.width),
              2);
  EXPECT_NEAR(shown.y,
              std::clamp(main.y + (main.height - shown.height) / 2, 0,
                         gdk_screen_get_height(screen) - shown.height),
              2);

  // With the main window in front again, a second click brings the same window forward.
  ASSERT_TRUE(showAndActivate(jsctl()));
  EXPECT_TRUE(isAbove(windowOf(jsctl()), helpWindow));
  ASSERT_TRUE(click(button("showUIhelp")));
  ASSERT_TRUE(waitFor(isActive(help())));
  EXPECT_EQ(windowOf(help()), helpWindow);
  EXPECT_EQ(windowsTitled("Help"), 1);
  EXPECT_TRUE(isAbove(helpWindow, windowOf(jsctl())));

  expectScreenshot(help(), "help-window.png");

  // Typing goes in at the cursor, which the manual's text left at its end.
  GtkWidget* memo = widgetOf(help().Memo1);
  const std::string typed = viewText(memo) + "Typed";
  ASSERT_TRUE(typeText(memo, "Typed"));
  EXPECT_EQ(help().Memo1.text(), typed);
  closeAsTheUserWould(helpWindow);
  EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(helpWindow)));
  EXPECT_FALSE(help().visible());

  ASSERT_TRUE(click(button("showUIhelp")));
  ASSERT_TRUE(waitFor(isActive(help())));
  EXPECT_EQ(windowsTitled("Help"), 1);
  EXPECT_EQ(viewText(widgetOf(help().Memo1)), typed);
  EXPECT_EQ(help().Memo1.text(), typed);
}

// GDK warns of every X window destroyed by another program; the tests expect exactly that one
// warning, and fail on any other.
class ExpectedDestroyWarnings {
 public:
  ExpectedDestroyWarnings()
      : handler_(g_log_set_handler("Gdk", G_LOG_LEVEL_WARNING, onWarning, &count_)) {}
  ~ExpectedDestroyWarnings() { g_log_remove_handler("Gdk", handler_); }
  ExpectedDestroyWarnings(const ExpectedDestroyWarnings&) = delete;
  ExpectedDestroyWarnings& operator=(const ExpectedDestroyWarnings&) = delete;
  int count() const { return count_; }

 private:
  static void onWarning(const gchar*, GLogLevelFlags, const gchar* message, gpointer count) {
    if (std::string_view(message).ends_with("unexpectedly destroyed")) {
      ++*static_cast<int*>(count);
    } else {
      ADD_FAILURE() << "GLib log, domain Gdk: " << message;
    }
  }
  int count_ = 0;
  guint handler_;
};

// A window destroyed from outside is closed as the user closes it: the help window is hidden and
// comes back when asked for, and the main window ends the program.
TEST_F(MainWindowGuiTest, AWindowDestroyedFromOutsideIsClosedAsByTheUser) {
  const ExpectedDestroyWarnings warnings;
  ASSERT_TRUE(click(button("showUIhelp")));
  ASSERT_TRUE(waitFor(isActive(help())));
  destroyFromOutside(windowOf(help()));
  ASSERT_TRUE(waitFor([this] { return !help().visible(); }));
  EXPECT_FALSE(screen.program().application.terminated());
  ASSERT_TRUE(click(button("showUIhelp")));
  ASSERT_TRUE(waitFor(isActive(help()))) << "the help window does not come back";
  EXPECT_EQ(windowsTitled("Help"), 1);

  destroyFromOutside(windowOf(jsctl()));
  EXPECT_TRUE(waitFor([this] { return screen.program().application.terminated(); }))
      << "the program runs on without its window";
  EXPECT_GE(warnings.count(), 2);
}

// The icon sizes the window manager finds in the window's _NET_WM_ICON property.
std::vector<int> iconSizes(GtkWindow* window) {
  GdkAtom type;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  std::vector<int> sizes;
  if (!gdk_property_get(gtk_widget_get_window(GTK_WIDGET(window)),
                        gdk_atom_intern_static_string("_NET_WM_ICON"), GDK_NONE, 0, G_MAXLONG,
                        FALSE, &type, &format, &length, &data)) {
    return sizes;
  }
  // Format 32 comes as longs: width, height and the pixels of each icon in turn.
  const auto* words = reinterpret_cast<const gulong*>(data);
  const std::size_t count = format == 32 ? length / sizeof(gulong) : 0;
  for (std::size_t at = 0; at + 2 <= count; at += 2 + words[at] * words[at + 1]) {
    sizes.push_back(static_cast<int>(words[at]));
    if (words[at] != words[at + 1]) sizes.push_back(-static_cast<int>(words[at + 1]));
  }
  g_free(data);
  return sizes;
}

TEST_F(MainWindowGuiTest, TheMainWindowAndTheHelpWindowShowTheIconAtEverySizeUpTo128) {
  const std::vector<int> expected{16, 32, 48, 64, 128};
  EXPECT_EQ(iconSizes(windowOf(jsctl())), expected);
  ASSERT_TRUE(click(button("showUIhelp")));
  ASSERT_TRUE(waitFor(isActive(help())));
  EXPECT_EQ(iconSizes(windowOf(help())), expected);
}

// Discovery counts the lister's runs; a window that stays active runs nothing more.
TEST_F(MainWindowGuiTest, TheWindowRunsDiscoveryEachTimeItBecomesTheActiveWindowAgain) {
  ASSERT_TRUE(click(button("showUIhelp")));
  ASSERT_TRUE(waitFor(isActive(help())));
  EXPECT_EQ(screen.listerRuns(), 1) << "losing the focus runs nothing";

  // Without a window manager the focus goes back to the window under the pointer: the main
  // window, which the help window stood over.
  closeAsTheUserWould(windowOf(help()));
  EXPECT_TRUE(waitFor(isActive(jsctl())));
  EXPECT_TRUE(waitFor(listerRan(2))) << screen.listerRuns();

  // A dialog, cancelled. (The error dialog's turn comes below.)
  DialogAnswer answer(forms::gtk::kFileDialogName, [&](GtkWidget* dialog) {
    if (!activateAsTheWindowManagerWould(dialog)) return false;
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    return true;
  });
  ASSERT_TRUE(click(button("loadsticks")));
  EXPECT_TRUE(answer.answered());
  EXPECT_TRUE(waitFor(isActive(jsctl())));
  EXPECT_TRUE(waitFor(listerRan(3))) << screen.listerRuns();

  waitFor([] { return false; }, 300);
  EXPECT_EQ(screen.listerRuns(), 3) << "one run for each activation";
}

TEST_F(MainWindowGuiTest, AnErrorInAHandlerShowsTheErrorDialogAndAfterGoOnTheProgramGoesOn) {
  // Discovery without a lister anywhere on PATH fails; the lister comes back before the dialog
  // is answered, for the activation that follows it.
  testing::ScopedEnv noLister("PATH", "/usr/bin:/bin");
  std::string text;
  int runsWhileShown = -1;
  DialogAnswer answer(forms::gtk::kErrorDialogName, [&](GtkWidget* dialog) {
    if (!activateAsTheWindowManagerWould(dialog)) return false;
    gchar* shown = nullptr;
    g_object_get(dialog, "text", &shown, nullptr);
    text = shown ? shown : "";
    g_free(shown);
    runsWhileShown = screen.listerRuns();
    g_setenv("PATH", screen.path().c_str(), TRUE);
    return click(findNamed(dialog, forms::gtk::kErrorGoOnName));
  });
  ASSERT_TRUE(doubleClick(widgetOf(jsctl().jsdisp)));
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ(text, "Cannot execute empty command-line\njoyls.sh was not found on PATH (" +
                      screen.home() +
                      "/bin is not on it). Log out and in again, or add it to PATH.");
  EXPECT_EQ(runsWhileShown, 1);
  EXPECT_FALSE(screen.program().application.terminated());
  EXPECT_TRUE(waitFor(listerRan(2)))
      << "the window, active again after the dialog, runs discovery; runs: " << screen.listerRuns();

  // The next events are handled as usual: a click reaches the box it aims at (the memo clicked
  // before the dialog holds no grab of the pointer), and the reset clears the box.
  GtkWidget* invertX = itemOf(jsctl().Invertax, 0);
  ASSERT_TRUE(click(invertX));
  ASSERT_TRUE(jsctl().Invertax.checked(0));
  ASSERT_TRUE(click(button("resettandrel")));
  EXPECT_FALSE(jsctl().Invertax.checked(0));
  EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(invertX)));
  EXPECT_EQ(screen.listerRuns(), 2);
}

TEST_F(MainWindowGuiTest, ADoubleClickOnTheJoystickInformationRunsDiscovery) {
  ASSERT_EQ(jsctl().jsdisp.lines(), (std::vector<std::string>{kStickLine, kPedalsLine}));
  screen.attachJoysticks({"js10"});
  ASSERT_TRUE(doubleClick(widgetOf(jsctl().jsdisp)));
  EXPECT_EQ(screen.listerRuns(), 2);
  const std::string third =
      "\"Thrustmaster T.16000M\":0,1,5,6:288,289,290,291,292,293,294,295,296,297,298,299,300,"
      "301,302,303:vendor=0x044f product=0xb10a";
  EXPECT_EQ(jsctl().jsdisp.lines(), (std::vector<std::string>{kStickLine, kPedalsLine, third}));
  EXPECT_EQ(viewText(widgetOf(jsctl().jsdisp)), kStickLine + "\n" + kPedalsLine + "\n" + third);
}

// The picture people look at after the run: the stick boxes show the names once a default stick
// is chosen.
TEST_F(MainWindowGuiTest, AScreenshotShowsTheWholeMainWindowWithTheSticksFound) {
  GtkWidget* defaultStick = widgetOf(jsctl().tmpcombo);
  ASSERT_EQ(modelItems(defaultStick), kStickIds);
  gtk_combo_box_set_active(GTK_COMBO_BOX(defaultStick), 1);
  forms::gtk::testing::pumpEvents();
  EXPECT_EQ(entryText(entryOf(*jsctl().axdis_tab[5])), kStickNames[1]);
  EXPECT_EQ(entryText(entryOf(*jsctl().bu_tab[17])), kStickNames[1]);
  expectScreenshot(jsctl(), "main-window.png");
}

// The control whose widget has the focus, by its accessible ID (a combo box's entry counts as
// the box).
std::string focusedControl(GtkWindow* window) {
  GtkWidget* focus = gtk_window_get_focus(window);
  if (!focus) return "";
  std::string id = accessibleId(focus);
  if (id.ends_with(".entry")) id.resize(id.size() - 6);
  return id;
}

TEST_F(MainWindowGuiTest, TabVisitsEveryControlOnceRegionByRegionAndF5RunsDiscovery) {
  GtkWindow* window = windowOf(jsctl());
  gtk_widget_grab_focus(widgetOf(jsctl().jsdisp));
  std::vector<std::string> visited;
  for (int i = 0; i < 300 && (visited.empty() || visited.back() != "jsdisp"); ++i) {
    ASSERT_TRUE(pressKeyIn(window, GDK_Tab));
    visited.push_back(focusedControl(window));
  }
  ASSERT_EQ(visited.back(), "jsdisp") << "Tab comes round again";
  std::set<std::string> distinct(visited.begin(), visited.end());
  EXPECT_EQ(distinct.size(), visited.size()) << "no control is visited twice";

  auto at = [&visited](const std::string& name) {
    return std::find(visited.begin(), visited.end(), name) - visited.begin();
  };
  // The top strip, then the axis rows row by row, then the inversion group, the commands, the
  // game launcher, the shift row and the button rows. The hat rows' deadzones are hidden, the
  // key-sequence fields disabled until their row types keys, the shifted group hidden.
  const std::vector<std::string> expected = {
      "tmpcombo", "showUIhelp", "showlic", "Memo2",    "ax_dis0", "src0",      "dz0",
      "ax_dis1",  "src1",       "dz1",     "ax_dis17", "src17",   "Invertax.0"};
  for (size_t i = 1; i < expected.size(); ++i) {
    EXPECT_LT(at(expected[i - 1]), at(expected[i])) << expected[i - 1] << " before " << expected[i];
  }
  const std::vector<std::string> later = {
      "Invertax.17", "loadsticks", "resettandrel",   "rungame",  "gamelist",
      "shiftbtn",    "shftyn",     "translate_btns", "bu00",     "keybut0",
      "normbtns.0",  "kbdcode0",   "bu01",           "kbdcode17"};
  for (size_t i = 1; i < later.size(); ++i) {
    EXPECT_LT(at(later[i - 1]), at(later[i])) << later[i - 1] << " before " << later[i];
  }
  EXPECT_EQ(at("kbdcode17"), static_cast<long>(visited.size()) - 2);
  for (const char* passed : {"dz16", "kbdinp0", "shftbtns.0", "B0", "Label6", "tmpmemo"}) {
    EXPECT_EQ(at(passed), static_cast<long>(visited.size())) << passed;
  }

  // Ticking a row's keyboard box opens its key-sequence field to the focus.
  jsctl().keybut_tab[3]->setChecked(true);
  gtk_widget_grab_focus(widgetOf(*jsctl().keybut_tab[3]));
  ASSERT_TRUE(pressKeyIn(window, GDK_Tab));
  EXPECT_EQ(focusedControl(window), "normbtns.3");
  ASSERT_TRUE(pressKeyIn(window, GDK_Tab));
  EXPECT_EQ(focusedControl(window), "kbdinp3");

  // F5 anywhere in the window refreshes the joystick list.
  ASSERT_TRUE(pressKeyIn(window, GDK_F5));
  EXPECT_EQ(screen.listerRuns(), 2);
}

// The picture to look at: the focus on a keyboard box, which has no caption.
TEST_F(MainWindowGuiTest, AScreenshotShowsTheFocusOnAKeyboardBox) {
  g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
  gtk_widget_grab_focus(widgetOf(*jsctl().keybut_tab[2]));
  expectScreenshot(jsctl(), "main-window-focus-on-keybut2.png");
}

}  // namespace
}  // namespace tandrel::gui
