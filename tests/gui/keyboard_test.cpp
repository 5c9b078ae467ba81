// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The keyboard on the real widgetset: Tab follows the form's tab order and leaves memos, keys
// reach the key events of the control with the focus or else of the form, Alt and a button's
// access key click it, and the focus can be seen on every control.
#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gui/gui_support.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::entryOf;
using forms::gtk::testing::itemOf;
using forms::gtk::testing::pressKey;
using forms::gtk::testing::pressKeyIn;
using forms::gtk::testing::pumpEvents;
using forms::gtk::testing::showAndActivate;
using forms::gtk::testing::typeText;
using forms::gtk::testing::widgetOf;

class KeyboardTest : public GuiTest {
 protected:
  void SetUp() override {
    // A blinking cursor would make two pictures of one field differ by chance.
    g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
    form.setTabOrder({{&form.memo},
                      {&form.combo},
                      {&form.group, 4},
                      {&form.button},
                      {&form.group, 1},
                      {&form.edit}});
    widgetset().attach(form);
    ASSERT_TRUE(showAndActivate(form));
  }

  GtkWindow* window() const { return GTK_WINDOW(widgetOf(form)); }
  GtkWidget* focus() const { return gtk_window_get_focus(window()); }

  // The widgets the focus visits on `presses` presses of the key, starting where it is.
  std::vector<GtkWidget*> visits(int presses, guint keyval, GdkModifierType modifiers) {
    std::vector<GtkWidget*> seen;
    for (int i = 0; i < presses; ++i) {
      EXPECT_TRUE(pressKeyIn(window(), keyval, modifiers));
      seen.push_back(focus());
    }
    return seen;
  }

  SampleForm form{app, "keys", "Keyboard under test"};
};

TEST_F(KeyboardTest, TabFollowsTheTabOrderThenTheControlsLeftOutAndComesRound) {
  gtk_widget_grab_focus(widgetOf(form.memo));
  // The hidden edit and the label take no focus; the digits and the check box are left out of
  // the order, so they follow it.
  std::vector<GtkWidget*> forward = {
      entryOf(form.combo), itemOf(form.group, 4), widgetOf(form.button), itemOf(form.group, 1),
      widgetOf(form.edit), widgetOf(form.digits), widgetOf(form.check),  widgetOf(form.memo),
  };
  EXPECT_EQ(visits(8, GDK_Tab, GdkModifierType(0)), forward);

  std::vector<GtkWidget*> backward(forward.rbegin() + 1, forward.rend());
  backward.push_back(widgetOf(form.memo));
  EXPECT_EQ(visits(8, GDK_ISO_Left_Tab, GDK_SHIFT_MASK), backward);
}

TEST_F(KeyboardTest, TabLeavesAMemoWithoutTypingAndCtrlTabMovesOnToo) {
  for (guint modifiers : {0u, unsigned(GDK_CONTROL_MASK)}) {
    gtk_widget_grab_focus(widgetOf(form.memo));
    ASSERT_TRUE(pressKeyIn(window(), GDK_Tab, GdkModifierType(modifiers)));
    EXPECT_EQ(focus(), entryOf(form.combo)) << "modifiers " << modifiers;
    EXPECT_EQ(form.memo.text(), "first line\nsecond line");
  }
  // A memo meant for tab characters takes them.
  forms::Memo& tabs = form.add<forms::Memo>("tabs1");
  tabs.setWantTabs(true);
  tabs.setBounds({300, 200, 80, 40});
  widgetset().attach(form);
  ASSERT_TRUE(showAndActivate(form));
  ASSERT_TRUE(pressKey(widgetOf(tabs), GDK_Tab));
  EXPECT_EQ(tabs.text(), "\t");
}

TEST_F(KeyboardTest, ADisabledOrHiddenStopIsPassed) {
  form.combo.setEnabled(false);
  form.button.setVisible(false);
  gtk_widget_grab_focus(widgetOf(form.memo));
  EXPECT_EQ(visits(2, GDK_Tab, GdkModifierType(0)),
            (std::vector<GtkWidget*>{itemOf(form.group, 4), itemOf(form.group, 1)}));
}

TEST_F(KeyboardTest, KeysReachTheControlWithTheFocusElseTheForm) {
  std::vector<std::string> heard;
  auto hear = [&heard](const char* what) {
    return [&heard, what](forms::Control& sender) { heard.push_back(sender.name() + " " + what); };
  };
  form.edit.onKey({"Return"}).connect(hear("Return"));
  form.combo.onKey({"Return"}).connect(hear("Return"));
  form.memo.onKey({"s", true}).connect(hear("Ctrl+S"));
  form.onKey({"F5"}).connect(hear("F5"));
  // Neither an entry's own Return nor a key with Alt reaches the form.
  form.onKey({"Return"}).connect(hear("Return"));

  ASSERT_TRUE(pressKey(widgetOf(form.edit), GDK_Return));
  ASSERT_TRUE(pressKey(entryOf(form.combo), GDK_KP_Enter));
  ASSERT_TRUE(pressKey(widgetOf(form.memo), GDK_s));  // no Ctrl: typed
  ASSERT_TRUE(pressKeyIn(window(), GDK_s, GDK_CONTROL_MASK));
  ASSERT_TRUE(pressKeyIn(window(), GDK_S, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK)));
  ASSERT_TRUE(pressKeyIn(window(), GDK_F5));
  ASSERT_TRUE(pressKey(widgetOf(form.digits), GDK_Return));
  ASSERT_TRUE(pressKeyIn(window(), GDK_Return, GDK_MOD1_MASK));

  EXPECT_EQ(heard, (std::vector<std::string>{"edit1 Return", "combo1 Return", "memo1 Ctrl+S",
                                             "memo1 Ctrl+S", "keys F5"}));
  EXPECT_EQ(form.memo.text(), "first line\nsecond lines");
  EXPECT_EQ(form.edit.text(), "edit") << "the key taken by its event goes no further";
}

TEST_F(KeyboardTest, AltAndTheAccessKeyClickTheButtonWhoseCaptionStaysAsItIs) {
  Events events;
  countEvents(form.button, events);
  form.button.setCaption("Press_me now");
  form.button.setAccessKey(9);  // the 'n'
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(widgetOf(form.button)));
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "Press_me now");
  EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(label)), guint{GDK_n});

  gtk_widget_grab_focus(widgetOf(form.edit));
  ASSERT_TRUE(pressKeyIn(window(), GDK_n, GDK_MOD1_MASK));
  EXPECT_EQ(events.click, 1);
  EXPECT_EQ(form.edit.text(), "edit");

  form.button.setAccessKey(-1);
  EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(label)), guint{GDK_VoidSymbol});
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "Press_me now");
}

// The pixels of a widget's place in the window.
struct Picture {
  int width = 0, height = 0, rowstride = 0, channels = 0;
  std::vector<guchar> pixels;
  bool operator==(const Picture&) const = default;
};

Picture pictureOf(GtkWidget* widget) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  GdkWindow* drawable = gtk_widget_get_window(top);
  gdk_window_process_updates(drawable, TRUE);
  gdk_test_render_sync(drawable);
  GtkAllocation area;
  gtk_widget_get_allocation(widget, &area);
  // Where it is in the window: a control may sit in a small window of its own.
  gtk_widget_translate_coordinates(widget, top, 0, 0, &area.x, &area.y);
  // Room for a focus line drawn just outside the widget.
  constexpr int kMargin = 3;
  GdkPixbuf* pixbuf =
      gdk_pixbuf_get_from_drawable(nullptr, drawable, nullptr, area.x - kMargin, area.y - kMargin,
                                   0, 0, area.width + 2 * kMargin, area.height + 2 * kMargin);
  Picture picture;
  if (!pixbuf) return picture;
  picture.width = gdk_pixbuf_get_width(pixbuf);
  picture.height = gdk_pixbuf_get_height(pixbuf);
  picture.rowstride = gdk_pixbuf_get_rowstride(pixbuf);
  picture.channels = gdk_pixbuf_get_n_channels(pixbuf);
  const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
  picture.pixels.assign(data, data + picture.rowstride * picture.height);
  g_object_unref(pixbuf);
  return picture;
}

// The width and height of the smallest box that holds every pixel that differs.
std::pair<int, int> changedArea(const Picture& a, const Picture& b) {
  int left = a.width, right = -1, top = a.height, bottom = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const size_t at = static_cast<size_t>(y * a.rowstride + x * a.channels);
      if (std::equal(&a.pixels[at], &a.pixels[at] + a.channels, &b.pixels[at])) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? std::pair{0, 0} : std::pair{right - left + 1, bottom - top + 1};
}

TEST_F(KeyboardTest, TheFocusCanBeSeenOnEveryKindOfControlAlsoACheckBoxWithoutCaption) {
  form.check.setCaption("");
  form.memo.setReadOnly(true);
  std::vector<std::pair<const char*, GtkWidget*>> stops = {
      {"button", widgetOf(form.button)},       {"edit", widgetOf(form.edit)},
      {"read-only memo", widgetOf(form.memo)}, {"combo box", entryOf(form.combo)},
      {"check box", widgetOf(form.check)},     {"check group item", itemOf(form.group, 2)},
  };
  for (const auto& [what, widget] : stops) {
    gtk_widget_grab_focus(widgetOf(form.digits));
    pumpEvents();
    Picture unfocused = pictureOf(widget);
    gtk_widget_grab_focus(widget);
    pumpEvents();
    Picture focused = pictureOf(widget);
    ASSERT_FALSE(focused.pixels.empty()) << what;
    EXPECT_NE(focused, unfocused) << what << ": the focus does not show";
  }
  // On the box without caption the focus is drawn around the whole box, not around a label
  // of no width.
  gtk_widget_grab_focus(widgetOf(form.digits));
  pumpEvents();
  Picture unfocused = pictureOf(widgetOf(form.check));
  gtk_widget_grab_focus(widgetOf(form.check));
  pumpEvents();
  auto [width, height] = changedArea(pictureOf(widgetOf(form.check)), unfocused);
  EXPECT_GE(width, 13);
  EXPECT_GE(height, 13);
}

}  // namespace
}  // namespace tandrel::gui
