// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "gui/gui_support.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cstdio>

namespace tandrel::gui {

namespace {
// Borrowed, not owned: the object is a local of main and must outlive every use. It stays null
// until setWidgetset runs, and widgetset() dereferences it without a check, so set it before a
// fixture that calls widgetset() is built.
forms::gtk::Widgetset* theWidgetset = nullptr;
}

forms::gtk::Widgetset& widgetset() { return *theWidgetset; }
void setWidgetset(forms::gtk::Widgetset* widgetset) { theWidgetset = widgetset; }

std::string artefactPath(const std::string& file) {
  // Made on every call, so a caller can write to the path at once; a folder that already exists is
  // no error.
  g_mkdir_with_parents(TANDREL_GUI_ARTEFACTS, 0755);
  return TANDREL_GUI_ARTEFACTS "/" + file;
}

void closeForgottenDialogs() {
  constexpr guint kCheckMs = 500;
  constexpr int kPatienceChecks = 30;
  // The timer runs from whichever main loop is turning, also the nested one of a dialog that
  // blocks a test, which is how it can get that test going again.
  g_timeout_add(
      kCheckMs,
      [](gpointer) -> gboolean {
        GList* toplevels = gtk_window_list_toplevels();
        for (GList* it = toplevels; it; it = it->next) {
          GtkWidget* window = GTK_WIDGET(it->data);
          if (!GTK_IS_DIALOG(window) || !gtk_widget_get_mapped(window)) continue;
          // The count is kept on the window itself, so it goes away with the window. A window not
          // seen before yields null, read as 0, so its first check makes 1. Being unmapped does
          // not reset it.
          auto checks = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(window), "open-checks")) + 1;
          g_object_set_data(G_OBJECT(window), "open-checks", GINT_TO_POINTER(checks));
          // With a check every 500 ms, the 30th comes about 15 seconds after the dialog appeared.
          if (checks < kPatienceChecks) continue;
          gchar* text = nullptr;
          if (GTK_IS_MESSAGE_DIALOG(window)) g_object_get(window, "text", &text, nullptr);
          ADD_FAILURE() << "A dialog was left open: " << gtk_widget_get_name(window) << " "
                        << (text ? text : "");
          g_free(text);
          // The response ends a gtk_dialog_run loop as if the user had closed the window.
          gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_DELETE_EVENT);
        }
        g_list_free(toplevels);
        return TRUE;
      },
      nullptr);
}

// The handlers keep a reference to `events`, so it must live as long as the control can still
// raise events.
void countEvents(forms::Control& control, Events& events) {
  control.onChange.connect([&events](forms::Control&) { ++events.change; });
  control.onClick.connect([&events](forms::Control&) { ++events.click; });
  control.onDoubleClick.connect([&events](forms::Control&) { ++events.doubleClick; });
}

SampleForm::SampleForm(forms::Application& application, std::string name, std::string caption)
    : Form(application, std::move(name)),
      label(add<forms::Label>("label1")),
      button(add<forms::Button>("button1")),
      edit(add<forms::Edit>("edit1")),
      digits(add<forms::Edit>("digits1")),
      memo(add<forms::Memo>("memo1")),
      combo(add<forms::ComboBox>("combo1")),
      check(add<forms::CheckBox>("check1")),
      group(add<forms::CheckGroup>("group1")),
      hidden(add<forms::Edit>("hidden1")),
      buffer(add<forms::Memo>("buffer1")) {
  setCaption(std::move(caption));
  setBounds({100, 80, 400, 300});
  label.setBounds({8, 8, 0, 0});
  label.setCaption("A label");
  button.setBounds({8, 30, 100, 28});
  button.setCaption("Press");
  button.setHint("Presses the button");
  edit.setBounds({120, 32, 120, 24});
  edit.setText("edit");
  digits.setBounds({250, 32, 60, 24});
  digits.setDigitsOnly(true);
  digits.setText("0");
  memo.setBounds({8, 70, 200, 80});
  // The keyboard test compares the memo's text with exactly these two lines, and the edit's with
  // "edit".
  memo.setLines({"first line", "second line"});
  memo.setHint("Line one\nLine two");
  combo.setBounds({220, 70, 170, 0});
  combo.assignItems({"apple", "apricot", "banana"});
  combo.setAutoComplete(true);
  check.setBounds({220, 110, 170, 24});
  check.setCaption("Tick me");
  group.setBounds({8, 160, 240, 100});
  group.setCaption("Group");
  group.setColumns(3);
  group.setItems({"A", "B", "C", "D", "E", "F"});
  group.setHint("Six items");
  hidden.setBounds({260, 160, 60, 24});
  hidden.setVisible(false);
  buffer.setBuffer(true);
  buffer.setLines({"never shown"});
}

std::vector<std::string> modelItems(GtkWidget* comboBox) {
  std::vector<std::string> items;
  GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(comboBox));
  GtkTreeIter row;
  // A combo box without a model skips the loop and gives an empty list.
  for (bool more = model && gtk_tree_model_get_iter_first(model, &row); more;
       more = gtk_tree_model_iter_next(model, &row)) {
    gchar* text = nullptr;
    gtk_tree_model_get(model, &row, 0, &text, -1);
    // A row without text still adds an empty string, so positions in the result match the rows.
    items.emplace_back(text ? text : "");
    g_free(text);
  }
  return items;
}

int windowsTitled(std::string_view title) {
  GList* toplevels = gtk_window_list_toplevels();
  int count = 0;
  for (GList* it = toplevels; it; it = it->next) {
    const gchar* shown = gtk_window_get_title(GTK_WINDOW(it->data));
    // The title must match in full. GTK lists hidden top-level windows too, so they count; an
    // untitled one gives null and is passed over.
    if (shown && title == shown) ++count;
  }
  g_list_free(toplevels);
  return count;
}

void destroyFromOutside(GtkWindow* window) {
  Display* other = XOpenDisplay(gdk_display_get_name(gdk_display_get_default()));
  if (!other) return;
  XDestroyWindow(other, GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(window))));
  XCloseDisplay(other);
}

// Both windows must be realized, since their X ids are read from their GDK windows.
bool isAbove(GtkWindow* upper, GtkWindow* lower) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  Window upperId = GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(upper)));
  Window lowerId = GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(lower)));
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return false;
  }
  // The children come bottom to top.
  int upperAt = -1, lowerAt = -1;
  for (unsigned int i = 0; i < count; ++i) {
    if (children[i] == upperId) upperAt = static_cast<int>(i);
    if (children[i] == lowerId) lowerAt = static_cast<int>(i);
  }
  if (children) XFree(children);
  // For children {5, 9, 7}, window 7 at place 2 is above window 9 at place 1. A window that is not
  // a direct child of the root keeps -1, and the answer is then false.
  return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

GdkPixbuf* screenshotInCorner(forms::Form& form, const std::string& file) {
  GtkWindow* window = forms::gtk::testing::windowOf(form);
  gtk_window_move(window, 0, 0);
  // A move is only a request to the X server or window manager, so the position is polled until it
  // has taken effect.
  const bool inCorner = forms::gtk::testing::waitFor([window] {
    int x = -1, y = -1;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(window)), &x, &y);
    return x == 0 && y == 0;
  });
  EXPECT_TRUE(inCorner) << file << ": the window did not move into the corner";
  const std::string path = artefactPath(file);
  // Removes a picture left by an earlier run, so that it can't pass for this one's.
  std::remove(path.c_str());
  if (!inCorner || !forms::gtk::testing::saveScreenshot(form, path)) return nullptr;
  return gdk_pixbuf_new_from_file(path.c_str(), nullptr);
}

}  // namespace tandrel::gui
