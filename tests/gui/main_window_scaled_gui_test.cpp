// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The main window of the real program on a screen of 182 pixels per inch, twice the density the
// window was designed at, on a 1920 x 1200 screen without a window manager. At twice its size
// the window would be 3366 x 1640; even at the smallest scale it may take (three quarters of
// the density, 1.5) it is 2525 x 1230. So it opens at the screen's size and its content
// scrolls.
#include <gdk/gdkkeysyms.h>

#include <array>

#include "gui/gui_support.h"
#include "gui/program_on_screen.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::pressKey;
using forms::gtk::testing::saveScreenshot;
using forms::gtk::testing::waitFor;
using forms::gtk::testing::widgetOf;
using forms::gtk::testing::windowOf;

std::array<int, 4> allocationOf(GtkWidget* widget) {
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  return {a.x, a.y, a.width, a.height};
}

class MainWindowScaledGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.start();
    ASSERT_TRUE(screen.program().started());
    ASSERT_TRUE(screen.showMainWindow());
    window = windowOf(screen.jsctl());
  }

  GtkWidget* control(const char* name) {
    return widgetOf(screen.jsctl().control<forms::Control>(name));
  }

  // Whether the whole widget lies in the part of the content that the window shows.
  bool inView(GtkWidget* widget) {
    int x = -1, y = -1;
    if (!gtk_widget_translate_coordinates(widget, GTK_WIDGET(window), 0, 0, &x, &y)) return false;
    GtkAllocation self, view;
    gtk_widget_get_allocation(widget, &self);
    gtk_widget_get_allocation(viewport(), &view);
    return x >= view.x && y >= view.y && x + self.width <= view.x + view.width &&
           y + self.height <= view.y + view.height;
  }

  GtkWidget* scroller() { return gtk_bin_get_child(GTK_BIN(window)); }
  GtkWidget* viewport() { return gtk_bin_get_child(GTK_BIN(scroller())); }

  ProgramOnScreen screen;
  GtkWindow* window = nullptr;
};

TEST_F(MainWindowScaledGuiTest, TheWindowTakesTheScreenAndItsContentScrolls) {
  EXPECT_STREQ(gtk_window_get_title(window), "Joystick mixer control: no file");
  EXPECT_EQ(allocationOf(GTK_WIDGET(window)), (std::array{0, 0, 1920, 1200}));
  int x = -1, y = -1;
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(window)), &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(scroller()));
  // The content at 1.5 times its design size, and its controls with it: "Show short Help" is
  // 200 x 27 at 776, 48.
  GtkWidget* content = gtk_bin_get_child(GTK_BIN(viewport()));
  EXPECT_EQ(allocationOf(content), (std::array{0, 0, 2525, 1230}));
  // In the content's coordinates: the button may sit in a small window of its own.
  std::array<int, 4> help = allocationOf(control("showUIhelp"));
  gtk_widget_translate_coordinates(control("showUIhelp"), content, 0, 0, &help[0], &help[1]);
  EXPECT_EQ(help, (std::array{1164, 72, 300, 41}));
  EXPECT_TRUE(inView(control("showUIhelp")));

  // The last translated code stands at 2100, 1102, outside the view until it is scrolled to:
  // taking the focus brings it in, as a keyboard user's Tab would.
  GtkWidget* lastCode = control("kbdcode17");
  EXPECT_FALSE(inView(lastCode));
  ASSERT_TRUE(pressKey(lastCode, GDK_KEY_End));
  EXPECT_TRUE(waitFor([&] { return inView(lastCode); }));
  ASSERT_TRUE(saveScreenshot(screen.jsctl(), artefactPath("main-window-182dpi-scrolled.png")));
}

TEST_F(MainWindowScaledGuiTest, TheUserMayMakeTheWindowSmallerAndTheContentStaysWhole) {
  gtk_window_resize(window, 900, 600);
  EXPECT_TRUE(waitFor([&] { return allocationOf(GTK_WIDGET(window))[2] == 900; }));
  EXPECT_EQ(allocationOf(GTK_WIDGET(window))[3], 600);
  GtkWidget* content = gtk_bin_get_child(GTK_BIN(viewport()));
  EXPECT_EQ(allocationOf(content)[2], 2525);
  EXPECT_EQ(allocationOf(content)[3], 1230);
}

}  // namespace
}  // namespace tandrel::gui
