// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The stick monitor on screen: Ctrl+M opens it, a record written into a node moves the drawn
// bar, the main window reports its focused row, and closing the window stops the reading.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gdk/gdkkeysyms.h>

#include "gui/gui_support.h"
#include "gui/program_on_screen.h"
#include "monitor/js_events.h"
#include "ui/tjsctl.h"
#include "ui/tstickmon.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::closeAsTheUserWould;
using forms::gtk::testing::entryOf;
using forms::gtk::testing::pressKeyIn;
using forms::gtk::testing::waitFor;
using forms::gtk::testing::widgetOf;
using forms::gtk::testing::windowOf;

// The pixels of the bars' fill drawn in the view.
int barPixels(GtkWidget* area) {
  gdk_window_process_updates(gtk_widget_get_window(area), TRUE);
  gdk_flush();
  GtkAllocation a;
  gtk_widget_get_allocation(area, &a);
  GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, gtk_widget_get_window(area), nullptr, a.x,
                                                 a.y, 0, 0, a.width, a.height);
  if (!shot) return -1;
  const int stride = gdk_pixbuf_get_rowstride(shot);
  const int channels = gdk_pixbuf_get_n_channels(shot);
  const guchar* pixels = gdk_pixbuf_get_pixels(shot);
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const guchar* p = pixels + y * stride + x * channels;
      if (p[0] > 40 && p[0] < 62 && p[1] > 105 && p[1] < 125 && p[2] > 195 && p[2] < 215) ++count;
    }
  }
  g_object_unref(shot);
  return count;
}

TEST(StickMonitorGuiTest, CtrlMOpensItAMoveIsDrawnAndClosingStopsTheReading) {
  ProgramOnScreen screen;
  ASSERT_EQ(mkdir((screen.home() + "/input").c_str(), 0700) == 0 || errno == EEXIST, true);
  for (const char* node : {"js0", "js1"}) {
    ASSERT_EQ(mkfifo((screen.home() + "/input/" + node).c_str(), 0600), 0);
  }
  const int js0 = ::open((screen.home() + "/input/js0").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(js0, 0);
  screen.start();
  ASSERT_TRUE(screen.showMainWindow());
  Tjsctl& w = screen.jsctl();
  ASSERT_EQ(w.joysticks.itemCount(), 2);

  // The focus in a row of the main window is what a pick fills.
  gtk_widget_grab_focus(entryOf(*w.src_tab[2]));
  EXPECT_EQ(w.focusedControl(), w.src_tab[2]);

  ASSERT_TRUE(pressKeyIn(windowOf(w), GDK_m, GDK_CONTROL_MASK));
  Tstickmon* monitor = w.monitorWindow();
  ASSERT_NE(monitor, nullptr);
  GtkWidget* area = widgetOf(monitor->monsticks);
  ASSERT_TRUE(waitFor([&] { return gtk_widget_get_mapped(area) != 0; }));
  ASSERT_TRUE(waitFor([&] { return barPixels(area) == 0; })) << "every axis at rest";

  const std::string record = jsEventBytes({0, 32767, false, false, 0});
  ASSERT_EQ(::write(js0, record.data(), record.size()), static_cast<ssize_t>(record.size()));
  ASSERT_TRUE(waitFor([&] { return barPixels(area) > 50; }));
  EXPECT_EQ(monitor->monsticks.sticks()[0].axes[0].value, 32767);
  GdkPixbuf* shot = screenshotInCorner(*monitor, "stick-monitor.png");
  EXPECT_NE(shot, nullptr);
  if (shot) g_object_unref(shot);

  closeAsTheUserWould(windowOf(*monitor));
  ASSERT_TRUE(waitFor([&] { return !monitor->monitor.isOpen(); }));
  EXPECT_FALSE(monitor->visible());
  ::close(js0);
}

}  // namespace
}  // namespace tandrel::gui
