// The main window of the real program on a screen of 182 pixels per inch, twice the density the
// window was designed at: it maps at twice its design size, with its caption as title.
#include <array>

#include "gui/gui_support.h"
#include "gui/program_on_screen.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::widgetOf;
using forms::gtk::testing::windowOf;

TEST(MainWindowScaledGuiTest, TheMainWindowMapsAtTwiceItsDesignSize) {
  ProgramOnScreen screen;
  screen.start();
  ASSERT_TRUE(screen.program().started());
  ASSERT_TRUE(screen.showMainWindow());

  GtkWindow* window = windowOf(screen.jsctl());
  EXPECT_TRUE(gtk_widget_get_mapped(GTK_WIDGET(window)));
  EXPECT_STREQ(gtk_window_get_title(window), "Joystick mixer control: no file");
  // The client area: the window has no decorations of its own.
  GtkAllocation client;
  gtk_widget_get_allocation(GTK_WIDGET(window), &client);
  EXPECT_NEAR(client.width, 2 * 1683, 2);
  EXPECT_NEAR(client.height, 2 * 820, 2);
  int width = 0, height = 0;
  gdk_drawable_get_size(gtk_widget_get_window(GTK_WIDGET(window)), &width, &height);
  EXPECT_EQ(width, client.width) << "the X window has the size GTK gave it";
  EXPECT_EQ(height, client.height);
  // The controls are scaled with it: "Show short Help" is 200 x 27 at 776, 48.
  GtkWidget* button = widgetOf(screen.jsctl().control<forms::Button>("showUIhelp"));
  GtkAllocation help;
  gtk_widget_get_allocation(button, &help);
  // In the window's client area; the button may sit in a small window of its own.
  gtk_widget_translate_coordinates(button, GTK_WIDGET(window), 0, 0, &help.x, &help.y);
  EXPECT_EQ((std::array{help.x, help.y, help.width, help.height}),
            (std::array{2 * 776, 2 * 48, 2 * 200, 2 * 27}));
}

}  // namespace
}  // namespace tandrel::gui
