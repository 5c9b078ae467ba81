// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The controls that have no window of their own (labels, buttons, check boxes, frames, pictures)
// are drawn in small windows of their own, so that drawing does not clip against the form's
// window cut up by its entries. The program's windows must look exactly as when every such
// control draws straight into the form's window: both ways are built here, one after the other,
// and their screenshots compared pixel for pixel.
#include <string>

#include "forms/gtk/font_sharing.h"
#include "forms/gtk/list_combo_box.h"
#include "forms/gtk/metrics_sharing.h"
#include "forms/gtk/peer.h"
#include "gui/gui_support.h"
#include "gui/program_on_screen.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::click;
using forms::gtk::testing::entryOf;
using forms::gtk::testing::saveScreenshot;
using forms::gtk::testing::showAndActivate;
using forms::gtk::testing::waitFor;
using forms::gtk::testing::widgetOf;
using forms::gtk::testing::windowOf;

struct Pixels {
  GdkPixbuf* picture = nullptr;
  ~Pixels() {
    if (picture) g_object_unref(picture);
  }
};

// Takes the window's picture in the screen's corner, also left in the screenshots folder.
void shoot(forms::Form& form, const std::string& file, Pixels& pixels) {
  pixels.picture = screenshotInCorner(form, file);
  ASSERT_NE(pixels.picture, nullptr) << file;
}

// The number of pixels that differ, and the first of them.
struct Difference {
  long pixels = 0;
  int x = -1, y = -1;
};

Difference compare(GdkPixbuf* a, GdkPixbuf* b) {
  Difference d;
  const int width = gdk_pixbuf_get_width(a), height = gdk_pixbuf_get_height(a);
  const int channels = gdk_pixbuf_get_n_channels(a);
  for (int y = 0; y < height; ++y) {
    const guchar* rowA = gdk_pixbuf_get_pixels(a) + y * gdk_pixbuf_get_rowstride(a);
    const guchar* rowB = gdk_pixbuf_get_pixels(b) + y * gdk_pixbuf_get_rowstride(b);
    for (int x = 0; x < width; ++x) {
      if (std::equal(rowA + x * channels, rowA + (x + 1) * channels, rowB + x * channels)) continue;
      if (d.pixels++ == 0) {
        d.x = x;
        d.y = y;
      }
    }
  }
  return d;
}

void expectSamePixels(const Pixels& inOne, const Pixels& own, const std::string& what) {
  ASSERT_TRUE(inOne.picture && own.picture) << what;
  ASSERT_EQ(gdk_pixbuf_get_width(inOne.picture), gdk_pixbuf_get_width(own.picture)) << what;
  ASSERT_EQ(gdk_pixbuf_get_height(inOne.picture), gdk_pixbuf_get_height(own.picture)) << what;
  ASSERT_EQ(gdk_pixbuf_get_n_channels(inOne.picture), gdk_pixbuf_get_n_channels(own.picture));
  const Difference d = compare(inOne.picture, own.picture);
  EXPECT_EQ(d.pixels, 0) << what << ": the first differing pixel is at " << d.x << ", " << d.y;
}

struct Shots {
  Pixels main, help;
};

// How the program's windows are drawn.
struct Drawing {
  bool ownWindows = true;      // controls without a window get one of their own
  bool listPopups = true;      // combo boxes pop up a list, else a menu
  bool listsOnDemand = false;  // and set their lists up when the user reaches for them
  bool fontSharing = true;     // fonts asked for by their real family, measured by Pango once
  bool metricsSharing = true;  // each font's metrics asked of Pango once for all widgets
};

// The program as the user sees it after the start: sticks found, a default stick chosen, and
// the help window opened beside it.
void shootProgram(Drawing drawing, const std::string& suffix, Shots& shots) {
  const bool ownWindows = drawing.ownWindows;
  // The pointer stays off the windows, where the last click left it a button would be lit.
  GdkScreen* gdkScreen = gdk_screen_get_default();
  gdk_display_warp_pointer(gdk_display_get_default(), gdkScreen,
                           gdk_screen_get_width(gdkScreen) - 1,
                           gdk_screen_get_height(gdkScreen) - 1);
  // The windows get their widgets when first shown; the default comes back however this ends.
  forms::gtk::setOwnWindowsForWindowless(ownWindows);
  const bool onDemandBefore = forms::gtk::popupListsOnDemand();
  forms::gtk::setPopupListsOnDemand(drawing.listsOnDemand);
  forms::gtk::setFontSharing(drawing.fontSharing);
  forms::gtk::setMetricsSharing(drawing.metricsSharing);
  struct Default {
    bool onDemand;
    ~Default() {
      forms::gtk::setOwnWindowsForWindowless(true);
      forms::gtk::setPopupListsOnDemand(onDemand);
      forms::gtk::setFontSharing(true);
      forms::gtk::setMetricsSharing(true);
    }
  } restore{onDemandBefore};
  ProgramOnScreen screen;
  screen.attachJoysticks({"js0", "js1"});
  screen.start();
  ASSERT_TRUE(screen.program().started());
  Tjsctl& jsctl = screen.jsctl();
  // The widgets are made when the window is first shown, and take the kind of pop-up then.
  for (const auto& control : jsctl.controls()) {
    if (auto* combo = dynamic_cast<forms::ComboBox*>(control.get())) {
      combo->setListPopup(drawing.listPopups);
    }
  }
  ASSERT_TRUE(screen.showMainWindow());
  jsctl.tmpcombo.userSelect(1);
  forms::gtk::testing::pumpEvents();

  // The check that the two ways really differ in their windows: a label is drawn in a window of
  // its own, or in the form's.
  GtkWidget* label = widgetOf(jsctl.control<forms::Label>("Label6"));
  ASSERT_NE(label, nullptr);
  const bool inItsOwn =
      gtk_widget_get_window(label) != gtk_widget_get_window(GTK_WIDGET(windowOf(jsctl)));
  EXPECT_EQ(inItsOwn, ownWindows);
  EXPECT_EQ(forms::gtk::hasPopupList(widgetOf(*jsctl.axdis_tab[0])),
            drawing.listPopups && !drawing.listsOnDemand);

  shoot(jsctl, "main-window-" + suffix + ".png", shots.main);
  ASSERT_TRUE(click(widgetOf(jsctl.control<forms::Button>("showUIhelp"))));
  ASSERT_TRUE(waitFor(
      [&] { return gtk_widget_get_mapped(GTK_WIDGET(windowOf(screen.program().stickpic))); }));
  shoot(screen.program().stickpic, "help-window-" + suffix + ".png", shots.help);
}

TEST(PaintWindowsGuiTest, ControlsInWindowsOfTheirOwnDrawTheSamePixelsAsInTheFormsWindow) {
  // A blinking cursor would be drawn in one picture and not in the other.
  g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
  Shots inOne, own;
  shootProgram({.ownWindows = false}, "drawn-in-one-window", inOne);
  shootProgram({.ownWindows = true}, "own-windows", own);
  expectSamePixels(inOne.main, own.main, "main window");
  expectSamePixels(inOne.help, own.help, "help window");
}

// Fonts asked for by the family their alias stands for, with Pango measuring them at the
// screen's resolution, are the very fonts asked for by the alias.
TEST(PaintWindowsGuiTest, FontsAskedForByTheirRealFamilyDrawTheSamePixels) {
  g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
  Shots byAlias, byFamily;
  shootProgram({.fontSharing = false}, "fonts-by-alias", byAlias);
  shootProgram({.fontSharing = true}, "fonts-by-family", byFamily);
  expectSamePixels(byAlias.main, byFamily.main, "main window");
  expectSamePixels(byAlias.help, byFamily.help, "help window");
}

// Font metrics kept for all widgets place every text where Pango's answer for each would.
TEST(PaintWindowsGuiTest, FontMetricsKeptForAllWidgetsDrawTheSamePixels) {
  g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
  Shots asked, kept;
  shootProgram({.metricsSharing = false}, "metrics-asked-each-time", asked);
  shootProgram({.metricsSharing = true}, "metrics-kept", kept);
  expectSamePixels(asked.main, kept.main, "main window");
  expectSamePixels(asked.help, kept.help, "help window");
}

// A combo box that pops up a list looks, closed, exactly as one that pops up a menu, and as one
// still waiting for its list.
TEST(PaintWindowsGuiTest, ComboBoxesWithAListDrawTheSamePixelsAsWithAMenuOrWaitingForIt) {
  g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
  Shots menus, lists, waiting;
  shootProgram({.listPopups = false}, "menu-popups", menus);
  shootProgram({.listPopups = true}, "list-popups", lists);
  shootProgram({.listPopups = true, .listsOnDemand = true}, "lists-on-demand", waiting);
  expectSamePixels(menus.main, lists.main, "main window with menus");
  expectSamePixels(waiting.main, lists.main, "main window with lists waiting");
}

}  // namespace
}  // namespace tandrel::gui
