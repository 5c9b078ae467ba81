// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Combo boxes that set their pop-up list up only when the user reaches for them: closed they
// look the same before and after, and whatever way the user (or the program) comes to the box,
// the list is there with the box's rows and selection by the time a click or key needs it.
#include <gdk/gdkkeysyms.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/gtk/list_combo_box.h"
#include "gui/gui_support.h"

namespace tandrel::gui {
namespace {

using forms::gtk::hasPopupList;
using forms::gtk::testing::entryOf;
using forms::gtk::testing::pressKeyIn;
using forms::gtk::testing::pumpEvents;
using forms::gtk::testing::showAndActivate;
using forms::gtk::testing::waitFor;
using forms::gtk::testing::widgetOf;
using forms::gtk::testing::windowOf;
using Rows = std::vector<std::string>;

void collectToggleButton(GtkWidget* child, gpointer found) {
  if (GTK_IS_TOGGLE_BUTTON(child)) *static_cast<GtkWidget**>(found) = child;
}

// The arrow button of the box, one of its internal children.
GtkWidget* arrowButtonOf(GtkWidget* box) {
  GtkWidget* button = nullptr;
  gtk_container_forall(GTK_CONTAINER(box), collectToggleButton, &button);
  return button;
}

// The tree view of the list that is popped up, if one is.
GtkTreeView* poppedUpList() {
  GtkTreeView* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next) {
    GtkWidget* window = GTK_WIDGET(w->data);
    GtkWindowType type;
    g_object_get(window, "type", &type, nullptr);
    if (type != GTK_WINDOW_POPUP || !gtk_widget_get_mapped(window)) continue;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    if (focus && GTK_IS_TREE_VIEW(focus)) found = GTK_TREE_VIEW(focus);
  }
  g_list_free(windows);
  return found;
}

int rowsShown(GtkTreeView* list) {
  return gtk_tree_model_iter_n_children(gtk_tree_view_get_model(list), nullptr);
}

// The middle of the widget, in screen coordinates.
GdkPoint middleOnScreen(GtkWidget* widget) {
  GtkAllocation area;
  gtk_widget_get_allocation(widget, &area);
  int x = area.width / 2, y = area.height / 2;
  if (!gtk_widget_get_has_window(widget)) {
    x += area.x;
    y += area.y;
  }
  int originX = 0, originY = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &originX, &originY);
  return {originX + x, originY + y};
}

// Moves the real pointer to the middle of the widget, as the user's hand does.
void movePointerTo(GtkWidget* widget) {
  const GdkPoint middle = middleOnScreen(widget);
  gdk_display_warp_pointer(gdk_display_get_default(), gdk_screen_get_default(), middle.x, middle.y);
  gdk_display_sync(gdk_display_get_default());
  pumpEvents();
}

void movePointerAway() {
  GdkScreen* screen = gdk_screen_get_default();
  gdk_display_warp_pointer(gdk_display_get_default(), screen, gdk_screen_get_width(screen) - 1,
                           gdk_screen_get_height(screen) - 1);
  gdk_display_sync(gdk_display_get_default());
  pumpEvents();
}

// The window's pixels as the X server holds them.
GdkPixbuf* pixelsOf(GtkWindow* window) {
  GdkWindow* drawable = gtk_widget_get_window(GTK_WIDGET(window));
  int width = 0, height = 0;
  gdk_drawable_get_size(drawable, &width, &height);
  return gdk_pixbuf_get_from_drawable(nullptr, drawable, nullptr, 0, 0, 0, 0, width, height);
}

bool samePixels(GdkPixbuf* a, GdkPixbuf* b) {
  const int rowBytes = gdk_pixbuf_get_width(a) * gdk_pixbuf_get_n_channels(a);
  if (gdk_pixbuf_get_width(a) != gdk_pixbuf_get_width(b) ||
      gdk_pixbuf_get_height(a) != gdk_pixbuf_get_height(b) ||
      gdk_pixbuf_get_n_channels(a) != gdk_pixbuf_get_n_channels(b)) {
    return false;
  }
  for (int y = 0; y < gdk_pixbuf_get_height(a); ++y) {
    const guchar* rowA = gdk_pixbuf_get_pixels(a) + y * gdk_pixbuf_get_rowstride(a);
    const guchar* rowB = gdk_pixbuf_get_pixels(b) + y * gdk_pixbuf_get_rowstride(b);
    if (!std::equal(rowA, rowA + rowBytes, rowB)) return false;
  }
  return true;
}

class ListOnDemandTest : public GuiTest {
 protected:
  void SetUp() override {
    forms::gtk::setPopupListsOnDemand(true);
    form.combo.setItemIndex(1);
    // The focus starts elsewhere: in the box, it would set the list up at once.
    form.setTabOrder({{&form.edit}, {&form.combo}});
    countEvents(form.combo, events);
    // Nor is the pointer where the box will be.
    movePointerAway();
    widgetset().attach(form);
    ASSERT_TRUE(showAndActivate(form));
    box = widgetOf(form.combo);
  }
  void TearDown() override { forms::gtk::setPopupListsOnDemand(onDemandBefore); }

  // The box has its list, with the control's rows and selection, and the user heard nothing.
  void expectListWithRows(const Rows& rows, int selected) {
    EXPECT_TRUE(hasPopupList(box));
    EXPECT_EQ(modelItems(box), rows);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(box)), selected);
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(entryOf(form.combo))), rows.at(selected));
    EXPECT_EQ(events.change + events.click, 0);
  }

  const bool onDemandBefore = forms::gtk::popupListsOnDemand();
  SampleForm form{app, "sample", "Combo box lists under test"};
  Events events;
  GtkWidget* box = nullptr;
};

// The user's hand on the arrow and a click at once: xdotool moves the real pointer there and
// presses the button right after, as a quick user does.
TEST_F(ListOnDemandTest, TheFirstClickOnTheArrowPopsUpTheListAndTheBoxLooksTheSame) {
  ASSERT_FALSE(hasPopupList(box));
  EXPECT_TRUE(modelItems(box).empty()) << "no rows before the list";
  // Rows the program gives meanwhile wait for the list.
  const Rows rows = {"cherry", "damson", "elderberry", "fig"};
  form.combo.assignItems(rows);
  form.combo.setItemIndex(2);
  pumpEvents();
  EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(entryOf(form.combo))), rows[2]);
  g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
  GdkPixbuf* before = pixelsOf(windowOf(form));

  const GdkPoint arrow = middleOnScreen(arrowButtonOf(box));
  const std::string x = std::to_string(arrow.x), y = std::to_string(arrow.y);
  const char* click[] = {"xdotool", "mousemove", x.c_str(), y.c_str(), "click", "1", nullptr};
  ASSERT_TRUE(g_spawn_sync(nullptr, const_cast<char**>(click), nullptr, G_SPAWN_SEARCH_PATH,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  ASSERT_TRUE(waitFor([] { return poppedUpList() != nullptr; })) << "the click pops the list up";
  EXPECT_EQ(rowsShown(poppedUpList()), static_cast<int>(rows.size()));
  expectListWithRows(rows, 2);
  gtk_combo_box_popdown(GTK_COMBO_BOX(box));
  // The click gave the arrow the focus; back where it was, the window must look as before.
  gtk_widget_grab_focus(widgetOf(form.edit));
  movePointerAway();

  GdkPixbuf* after = pixelsOf(windowOf(form));
  ASSERT_TRUE(before && after);
  EXPECT_TRUE(samePixels(before, after)) << "the box looks the same with its list";
  g_object_unref(before);
  g_object_unref(after);
}

// Every way to the box: the pointer on its text, the keyboard focus, Alt+Down, and the program
// (or a screen reader's action) popping it up.
struct Approach {
  const char* name;
  std::function<void(forms::ComboBox& combo)> reach;
  bool popsUp;
};

class ListOnDemandApproachTest : public ListOnDemandTest,
                                 public ::testing::WithParamInterface<Approach> {};

TEST_P(ListOnDemandApproachTest, FindsTheListWithTheRowsAndSelection) {
  ASSERT_FALSE(hasPopupList(box));
  GetParam().reach(form.combo);
  pumpEvents();
  expectListWithRows(form.combo.items(), 1);
  EXPECT_EQ(gtk_menu_get_for_attach_widget(box), nullptr) << "no menu is left to pop up";
  if (GetParam().popsUp) {
    ASSERT_TRUE(waitFor([] { return poppedUpList() != nullptr; }));
    EXPECT_EQ(rowsShown(poppedUpList()), form.combo.itemCount());
    gtk_combo_box_popdown(GTK_COMBO_BOX(box));
    pumpEvents();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ListOnDemandApproachTest,
    ::testing::Values(
        Approach{"PointerOnTheText", [](forms::ComboBox& combo) { movePointerTo(entryOf(combo)); },
                 false},
        Approach{"KeyboardFocus",
                 [](forms::ComboBox& combo) { gtk_widget_grab_focus(entryOf(combo)); }, false},
        Approach{"AltDown",
                 [](forms::ComboBox& combo) {
                   gtk_widget_grab_focus(entryOf(combo));
                   pressKeyIn(windowOf(combo.form()), GDK_Down, GDK_MOD1_MASK);
                 },
                 true},
        // Sent to the arrow by another program, with no pointer there: no empty menu.
        Approach{"PressWithoutThePointer",
                 [](forms::ComboBox& combo) {
                   GtkWidget* arrow = arrowButtonOf(widgetOf(combo));
                   GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
                   press->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(arrow)));
                   press->button.button = 1;
                   press->button.send_event = TRUE;
                   gtk_widget_event(arrow, press);
                   gdk_event_free(press);
                 },
                 false},
        Approach{
            "PoppedUpByTheProgram",
            [](forms::ComboBox& combo) { gtk_combo_box_popup(GTK_COMBO_BOX(widgetOf(combo))); },
            true}),
    [](const ::testing::TestParamInfo<Approach>& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel::gui
