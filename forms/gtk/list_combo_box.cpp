// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/list_combo_box.h"

#include <algorithm>
#include <optional>

#include "forms/gtk/peer.h"
#include "forms/gtk/work_area.h"

// GTK 2 chooses a list over a menu by the style property "appears-as-list", which only a resource
// style sets; a type of its own lets that style name exactly these boxes. A menu measures every
// item again for each one it adds, so a long list takes it seconds (16,000 items: half a minute);
// a list opens at once. A box of a wrap width above 0 lays its rows out in a grid, which only a
// menu can; that is how a box waits for its list, and a wrap width of 0 sets the list up.
struct FormsListComboBox {
  GtkComboBoxText parent;
};
struct FormsListComboBoxClass {
  GtkComboBoxTextClass parent;
};
G_DEFINE_TYPE(FormsListComboBox, forms_list_combo_box, GTK_TYPE_COMBO_BOX_TEXT)

namespace {

// Whatever pops the box up (Alt+Down, its accessible action, the program) finds the list there.
void popUpWithList(GtkComboBox* box) {
  forms::gtk::setUpPopupList(GTK_WIDGET(box));
  g_signal_chain_from_overridden_handler(box);
}

}  // namespace

void forms_list_combo_box_class_init(FormsListComboBoxClass*) {
  gtk_rc_parse_string(
      "style \"forms-list-popup\" { GtkComboBox::appears-as-list = 1 }\n"
      "class \"FormsListComboBox\" style \"forms-list-popup\"\n");
  g_signal_override_class_handler("popup", forms_list_combo_box_get_type(),
                                  G_CALLBACK(popUpWithList));
}

void forms_list_combo_box_init(FormsListComboBox*) {}

namespace forms::gtk {

namespace {

std::optional<bool> onDemandSetting;

// The pointer on the box's button or entry, or the focus in either: a click, a scroll or an
// arrow key may follow at once, and must find the list. The handlers run after the widget's own,
// which are done with the widget that setting the list up replaces.
gboolean setUpOnApproach(GtkWidget* part, GdkEvent*, gpointer) {
  setUpPopupList(gtk_widget_get_parent(part));
  return FALSE;
}

void watchApproach(GtkWidget* part) {
  g_signal_connect_after(part, "enter-notify-event", G_CALLBACK(setUpOnApproach), nullptr);
  g_signal_connect_after(part, "focus-in-event", G_CALLBACK(setUpOnApproach), nullptr);
}

// A press on the button that no pointer brought there (one sent to its window by another
// program): the list is set up before GTK's own handler would pop up the empty menu of a box
// without rows, and the press goes to the button that setting the list up has replaced.
gboolean setUpOnPress(GtkWidget* button, GdkEvent* event, gpointer) {
  if (event->type == GDK_BUTTON_PRESS) setUpPopupList(gtk_widget_get_parent(button));
  return FALSE;
}

// The button of a box without a list: GTK makes a new one with the list.
void watchToggleButton(GtkWidget* child, gpointer) {
  if (!GTK_IS_TOGGLE_BUTTON(child)) return;
  watchApproach(child);
  g_signal_connect(child, "event", G_CALLBACK(setUpOnPress), nullptr);
}

// The pop-up window of a box's list: GTK's own, found as the shown pop-up window whose tree view
// shows the box's rows.
GtkWidget* treeViewIn(GtkWidget* widget, GtkTreeModel* model) {
  if (GTK_IS_TREE_VIEW(widget)) {
    return gtk_tree_view_get_model(GTK_TREE_VIEW(widget)) == model ? widget : nullptr;
  }
  if (!GTK_IS_BIN(widget)) return nullptr;
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
  return child ? treeViewIn(child, model) : nullptr;
}

GtkWidget* popupListOf(GtkComboBox* box, GtkWidget** treeView) {
  GtkTreeModel* model = gtk_combo_box_get_model(box);
  if (!model) return nullptr;
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w && !found; w = w->next) {
    GtkWidget* window = GTK_WIDGET(w->data);
    if (gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP ||
        !gtk_widget_get_visible(window)) {
      continue;
    }
    if ((*treeView = treeViewIn(window, model))) found = window;
  }
  g_list_free(windows);
  return found;
}

// GTK makes the list as wide as the box and scrolls the rest of a longer row sideways, so rows
// that begin alike look the same. The list is made as wide as its widest row instead, as far as
// the work area allows, and moved left where it would reach past the work area's edge.
void widenPopupToRows(GObject* object) {
  GtkComboBox* box = GTK_COMBO_BOX(object);
  gboolean shown = FALSE;
  g_object_get(object, "popup-shown", &shown, nullptr);
  GtkWidget* treeView = nullptr;
  GtkWidget* popup = shown ? popupListOf(box, &treeView) : nullptr;
  if (!popup) return;
  GtkWidget* scrolled = gtk_widget_get_parent(treeView);
  if (!GTK_IS_SCROLLED_WINDOW(scrolled)) return;
  GtkPolicyType vertical = GTK_POLICY_NEVER;
  gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(scrolled), nullptr, &vertical);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, vertical);
  // The pop-up window's own size is the one GTK gave it; its scrolled list asks for the rows'.
  GtkRequisition rows;
  gtk_widget_size_request(scrolled, &rows);
  rows.width += 2 * static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(popup)));
  int width = 0, height = 0;
  gtk_widget_get_size_request(popup, &width, &height);
  int x = 0, y = 0;
  gtk_window_get_position(GTK_WINDOW(popup), &x, &y);
  const Rect area = workAreaAt(gtk_widget_get_screen(popup), x, y);
  // Rows no wider than the box: GTK's list stands as it is.
  if (rows.width <= width) return;
  const int wanted = std::min(rows.width, area.width);
  if (wanted < rows.width) {
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, vertical);
  }
  x = std::max(area.x, std::min(x, area.x + area.width - wanted));
  gtk_widget_set_size_request(popup, wanted, height);
  gtk_window_move(GTK_WINDOW(popup), x, y);
}

void widenOnPopUp(GObject* box, GParamSpec*, gpointer) { widenPopupToRows(box); }
void widenOnAllocation(GtkWidget* box, GtkAllocation*, gpointer) {
  widenPopupToRows(G_OBJECT(box));
}

}  // namespace

GtkWidget* newListComboBox(bool onDemand) {
  GtkWidget* box = GTK_WIDGET(g_object_new(forms_list_combo_box_get_type(), "has-entry", TRUE,
                                           "entry-text-column", 0, nullptr));
  // GTK sizes the list when it pops up, and again whenever the box is given its place while the
  // list is up.
  g_signal_connect_after(box, "notify::popup-shown", G_CALLBACK(widenOnPopUp), nullptr);
  g_signal_connect_after(box, "size-allocate", G_CALLBACK(widenOnAllocation), nullptr);
  if (onDemand) {
    gtk_combo_box_set_wrap_width(GTK_COMBO_BOX(box), 1);
    gtk_container_forall(GTK_CONTAINER(box), watchToggleButton, nullptr);
    watchApproach(gtk_bin_get_child(GTK_BIN(box)));
  }
  return box;
}

bool hasPopupList(GtkWidget* box) {
  gboolean asList = FALSE;
  gtk_widget_style_get(box, "appears-as-list", &asList, nullptr);
  return asList && gtk_combo_box_get_wrap_width(GTK_COMBO_BOX(box)) == 0;
}

void showRowsWaiting(GtkWidget* box, bool anyRows) {
  if (gtk_combo_box_get_wrap_width(GTK_COMBO_BOX(box)) == 0) return;
  gtk_combo_box_set_button_sensitivity(GTK_COMBO_BOX(box),
                                       anyRows ? GTK_SENSITIVITY_ON : GTK_SENSITIVITY_OFF);
}

void setUpPopupList(GtkWidget* box) {
  if (gtk_combo_box_get_wrap_width(GTK_COMBO_BOX(box)) == 0) return;
  gtk_combo_box_set_button_sensitivity(GTK_COMBO_BOX(box), GTK_SENSITIVITY_AUTO);
  gtk_combo_box_set_wrap_width(GTK_COMBO_BOX(box), 0);
  // The new button's window takes the clicks only once it has its place; the next layout pass
  // would come after events already waiting, such as the press that follows the pointer.
  if (gtk_widget_get_realized(box)) {
    GtkRequisition requisition;
    gtk_widget_size_request(box, &requisition);
    GtkAllocation allocation;
    gtk_widget_get_allocation(box, &allocation);
    gtk_widget_size_allocate(box, &allocation);
  }
}

void setPopupListsOnDemand(bool onDemand) { onDemandSetting = onDemand; }

bool popupListsOnDemand() { return onDemandSetting.value_or(!accessibilityOn()); }

}  // namespace forms::gtk
