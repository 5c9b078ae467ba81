// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The windows: activation each time a window becomes the active one, showing a secondary window
// again, hidden controls and text buffers, closing, the end of the event loop, screenshots.
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "gui/gui_support.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::closeAsTheUserWould;
using forms::gtk::testing::findNamed;
using forms::gtk::testing::pumpEvents;
using forms::gtk::testing::saveScreenshot;
using forms::gtk::testing::showAndActivate;
using forms::gtk::testing::waitFor;
using forms::gtk::testing::widgetOf;
using forms::gtk::testing::windowOf;

// Runs the widgetset's event loop; false if it was still running after five seconds.
bool loopEndsBy(const std::function<void()>& whileRunning = {}) {
  // Both callbacks get a pointer to this local, which therefore has to outlive the loop.
  struct Run {
    std::function<void()> action;
    bool stuck = false;
  } run{whileRunning};
  // The rescue notes that it fired before it quits the loop, which is how a forced end is told
  // from a proper one.
  guint rescue = g_timeout_add(
      5000,
      [](gpointer data) -> gboolean {
        static_cast<Run*>(data)->stuck = true;
        gtk_main_quit();
        return FALSE;
      },
      &run);
  if (run.action) {
    // An idle source is dispatched by the main loop, so the action runs from inside the running
    // loop and not before it.
    g_idle_add(
        [](gpointer data) -> gboolean {
          static_cast<Run*>(data)->action();
          return FALSE;
        },
        &run);
  }
  widgetset().runLoop();
  // A rescue that fired removed itself by returning FALSE. One still pending must go, or it would
  // later write to the dead local and quit some other test's loop.
  if (!run.stuck) g_source_remove(rescue);
  return !run.stuck;
}

// Attaches two forms to one application and counts the activations of each. The handlers are
// connected before either form is shown, so the first activation counts too.
class TwoWindowsTest : public GuiTest {
 protected:
  void SetUp() override {
    widgetset().attach(main);
    widgetset().attach(second);
    main.onActivate.connect([this](forms::Control&) { ++mainActivations; });
    second.onActivate.connect([this](forms::Control&) { ++secondActivations; });
  }

  SampleForm main{app, "mainform", "Main window"};
  SampleForm second{app, "second", "Second window"};
  int mainActivations = 0;
  int secondActivations = 0;
};

// Shows main, second and main again; the counts go from 1 and 0 to 1 and 1, then to 2 and 1.
// Showing one window must not count for the other.
TEST_F(TwoWindowsTest, TheActivationEventRunsEachTimeTheWindowBecomesTheActiveWindow) {
  ASSERT_TRUE(showAndActivate(main));
  EXPECT_EQ(mainActivations, 1);
  ASSERT_TRUE(showAndActivate(second));
  EXPECT_EQ(secondActivations, 1);
  EXPECT_EQ(mainActivations, 1);
  ASSERT_TRUE(showAndActivate(main));
  EXPECT_EQ(mainActivations, 2);
  pumpEvents();
  EXPECT_EQ(mainActivations, 2) << "staying active is no new activation";
  EXPECT_EQ(secondActivations, 1);
}

// Keeps the GtkWindow pointer from the first showing and compares it after the second. The title
// count would also reveal a duplicate window, and the stacking is checked both ways round so that
// the last check proves a change.
TEST_F(TwoWindowsTest, ASecondaryWindowShownAgainIsTheSameWindowBroughtToTheFront) {
  ASSERT_TRUE(showAndActivate(second));
  GtkWindow* first = windowOf(second);
  ASSERT_TRUE(showAndActivate(main));
  EXPECT_TRUE(isAbove(windowOf(main), windowOf(second)));
  ASSERT_TRUE(showAndActivate(second));
  EXPECT_EQ(windowOf(second), first);
  EXPECT_EQ(windowsTitled("Second window"), 1);
  EXPECT_TRUE(isAbove(windowOf(second), windowOf(main)));
  EXPECT_FALSE(gtk_window_get_modal(windowOf(second)));
}

// Closing the second window only hides it: its GtkWindow still exists, so it can be queried and
// shown again. Closing the main window marks the application as terminated, before the event loop
// has run at all.
TEST_F(TwoWindowsTest, ClosingASecondaryWindowHidesItAndClosingTheMainWindowEndsTheProgram) {
  ASSERT_TRUE(showAndActivate(main));
  ASSERT_TRUE(showAndActivate(second));
  closeAsTheUserWould(windowOf(second));
  EXPECT_FALSE(second.visible());
  EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(windowOf(second))));
  EXPECT_FALSE(app.terminated());
  ASSERT_TRUE(showAndActivate(second)) << "a hidden window can be shown again";

  closeAsTheUserWould(windowOf(main));
  EXPECT_TRUE(app.terminated());
  EXPECT_TRUE(loopEndsBy()) << "the loop, asked to end before it runs, returns at once";
}

// The handler runs as an idle callback inside the loop, so this covers ending a loop in progress.
// The flag shows that the handler ran, not merely that the loop ended.
TEST_F(GuiTest, EndingTheProgramFromAHandlerEndsTheRunningLoop) {
  bool handled = false;
  EXPECT_TRUE(loopEndsBy([&] {
    handled = true;
    app.terminate();
  }));
  EXPECT_TRUE(handled);
}

TEST_F(GuiTest, HiddenControlsStayHiddenWhenTheWindowIsShownAndBuffersGetNoWidget) {
  SampleForm form(app, "sample", "Hidden controls");
  widgetset().attach(form);
  ASSERT_TRUE(showAndActivate(form));
  const std::vector<forms::Control*> shownControls{&form.label, &form.button, &form.edit,
                                                   &form.memo,  &form.combo,  &form.group};
  for (forms::Control* shown : shownControls) {
    EXPECT_TRUE(gtk_widget_get_mapped(widgetOf(*shown))) << shown->name();
  }
  EXPECT_FALSE(gtk_widget_get_visible(widgetOf(form.hidden)));
  // A buffer has no widget at all, unlike the hidden control above, which has one that is not
  // visible. The search by name makes sure that none was added to the window under the buffer's
  // name either.
  EXPECT_EQ(widgetOf(form.buffer), nullptr);
  EXPECT_EQ(findNamed(widgetOf(form), "buffer1"), nullptr);
  // The buffer still works in memory.
  form.buffer.addLine("kept");
  EXPECT_EQ(form.buffer.lines().size(), 2u);

  form.hidden.setVisible(true);
  // Mapping may follow only once events are handled, hence the wait; the visible flag checked
  // after hiding the label needs none.
  EXPECT_TRUE(waitFor([&] { return gtk_widget_get_mapped(widgetOf(form.hidden)); }));
  form.label.setVisible(false);
  EXPECT_FALSE(gtk_widget_get_visible(widgetOf(form.label)));
}

// Where a widget's top left corner stands in its top-level window.
std::pair<int, int> placeInWindow(GtkWidget* widget) {
  // Translating the widget's own origin gives the right place even when it sits in a nested
  // window, where its allocation would be relative to that window.
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), 0, 0, &x, &y);
  return {x, y};
}

// Puts the label, check box and entry in group 7 and leaves the button out. The window checks tell
// which GdkWindow each control uses, and the place checks that this extra window shifts nothing.
TEST_F(GuiTest, ControlsOfAPaintGroupDrawInOneWindowOfTheirOwnAtTheirDesignedPlaces) {
  SampleForm form(app, "sample", "Paint group");
  const std::vector<forms::Control*> members{&form.label, &form.check, &form.edit};
  for (forms::Control* member : members) member->setPaintGroup(7);
  widgetset().attach(form);
  ASSERT_TRUE(showAndActivate(form));

  GtkWidget* label = widgetOf(form.label);
  GtkWidget* check = widgetOf(form.check);
  GdkWindow* group = gtk_widget_get_window(label);
  EXPECT_EQ(gtk_widget_get_window(check), group) << "the windowless members share one window";
  // An entry has a GdkWindow of its own even in a group, so its parent is compared instead.
  EXPECT_EQ(gdk_window_get_parent(gtk_widget_get_window(widgetOf(form.edit))), group)
      << "the entry's window stands in the group's";
  EXPECT_NE(gtk_widget_get_window(widgetOf(form.button)), group);
  EXPECT_NE(group, gtk_widget_get_window(GTK_WIDGET(windowOf(form)))) << "not the form's window";
  std::vector<forms::Control*> placed = members;
  // The button stands for the controls outside the group, which must keep their places as well.
  placed.push_back(&form.button);
  for (forms::Control* member : placed) {
    const forms::Bounds& b = member->bounds();
    EXPECT_EQ(placeInWindow(widgetOf(*member)), std::make_pair(b.left, b.top)) << member->name();
  }

  // A member moved later stands at its new place, also left of and above the others.
  form.check.setBounds({2, 3, form.check.bounds().width, form.check.bounds().height});
  EXPECT_TRUE(waitFor([&] { return placeInWindow(check) == std::make_pair(2, 3); }));
  // Inside the group's window, which would clip it otherwise; the others did not move.
  int x = -1, y = -1;
  // The check box has no window of its own, so this is the group window's position. To show a
  // control at 2, 3 it must start no further right than 2 and no lower than 3.
  gdk_window_get_position(gtk_widget_get_window(check), &x, &y);
  EXPECT_LE(x, 2);
  EXPECT_LE(y, 3);
  EXPECT_EQ(placeInWindow(label), std::make_pair(8, 8));
}

// The inner scope destroys the form; the events are then handled before counting, so that the
// window's removal is complete.
TEST_F(GuiTest, AFormThatGoesTakesItsWindowWithIt) {
  {
    SampleForm form(app, "brief", "Short-lived window");
    widgetset().attach(form);
    widgetset().attach(form);  // a second attach replaces the first window
    ASSERT_TRUE(showAndActivate(form));
    EXPECT_EQ(windowsTitled("Short-lived window"), 1);
  }
  pumpEvents();
  EXPECT_EQ(windowsTitled("Short-lived window"), 0);
}

TEST_F(GuiTest, AScreenshotOfTheWindowIsSavedAsPng) {
  SampleForm form(app, "sample", "Screenshot");
  form.check.setChecked(true);
  form.group.setChecked(1, true);
  widgetset().attach(form);
  ASSERT_TRUE(showAndActivate(form));
  const std::string path = artefactPath("gui-sample-form.png");
  // A picture left by an earlier run must not let the test pass.
  std::remove(path.c_str());
  ASSERT_TRUE(saveScreenshot(form, path));

  GdkPixbuf* png = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(png), 400);
  EXPECT_EQ(gdk_pixbuf_get_height(png), 300);
  // The widgets are drawn: many colours, not a blank window.
  std::set<guint32> colours;
  const guchar* pixels = gdk_pixbuf_get_pixels(png);
  int stride = gdk_pixbuf_get_rowstride(png);
  int channels = gdk_pixbuf_get_n_channels(png);
  // Every third pixel in both directions is enough: 100 rows of 134 samples, 13,400 in all.
  for (int y = 0; y < 300; y += 3) {
    for (int x = 0; x < 400; x += 3) {
      // Rows are found by the stride, since a pixbuf may pad them beyond width times channels.
      const guchar* p = pixels + y * stride + x * channels;
      // Packs red, green and blue into one number, so 0x12, 0x34, 0x56 becomes 0x123456; an alpha
      // channel is ignored.
      colours.insert(guint32(p[0]) << 16 | guint32(p[1]) << 8 | p[2]);
    }
  }
  EXPECT_GT(colours.size(), 10u);
  g_object_unref(png);
}

}  // namespace
}  // namespace tandrel::gui
