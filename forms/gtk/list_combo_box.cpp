// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/list_combo_box.h"

#include <optional>

#include "forms/gtk/peer.h"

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

}  // namespace

GtkWidget* newListComboBox(bool onDemand) {
  GtkWidget* box = GTK_WIDGET(g_object_new(forms_list_combo_box_get_type(), "has-entry", TRUE,
                                           "entry-text-column", 0, nullptr));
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
