// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/testing.h"

#include <gdk/gdkkeysyms.h>

#include "forms/gtk/dialogs.h"
#include "forms/gtk/peer.h"

namespace forms::gtk::testing {

namespace {

// Drives and inspects a running GTK 2 interface from within the same process. Lookups turn
// controls into widgets; input helpers send simulated X events through GDK and pump the main loop,
// so GTK has handled them before the call returns. A modal dialog blocks its caller in a nested
// loop, so a DialogAnswer must exist before the dialog opens: its timeout finds the window by
// name, runs a step on it until that reports success, and then watches the window go away. The
// answer functions at the end differ only in the step they supply.
constexpr guint kTickMs = 20;
constexpr gint64 kSecond = G_USEC_PER_SEC;

// Takes over a string allocated by GLib: copies it, frees the original and turns null into an
// empty string.
std::string owned(gchar* text) {
  std::string copy = text ? text : "";
  g_free(text);
  return copy;
}

void collectNamed(GtkWidget* widget, gpointer data) {
  auto* search = static_cast<std::pair<std::string_view, GtkWidget*>*>(data);
  // gtk_container_forall cannot be stopped early, so once a match is stored the remaining visits
  // return here. The first match in depth-first order wins.
  if (search->second) return;
  // An unnamed widget reports its type name, such as GtkButton, so a search for such a name would
  // match it.
  if (search->first == gtk_widget_get_name(widget)) {
    search->second = widget;
  } else if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(GTK_CONTAINER(widget), collectNamed, data);
  }
}

GtkWidget* mappedToplevelNamed(std::string_view name) {
  GList* toplevels = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* it = toplevels; it && !found; it = it->next) {
    auto* widget = GTK_WIDGET(it->data);
    if (name == gtk_widget_get_name(widget) && gtk_widget_get_mapped(widget)) found = widget;
  }
  // Frees the list but not the windows in it; the result is a borrowed pointer.
  g_list_free(toplevels);
  return found;
}

bool simulateKey(GtkWidget* widget, guint keyval, GdkModifierType modifiers) {
  // The key goes to the toplevel's window, and GTK passes it on to whichever widget has the focus
  // there. The coordinates -1, -1 stand for the middle of that window.
  GdkWindow* window = gtk_widget_get_window(gtk_widget_get_toplevel(widget));
  if (!window) return false;
  bool sent = gdk_test_simulate_key(window, -1, -1, keyval, modifiers, GDK_KEY_PRESS) &&
              gdk_test_simulate_key(window, -1, -1, keyval, modifiers, GDK_KEY_RELEASE);
  pumpEvents();
  return sent;
}

// Focuses the widget as a click into it would: an entry takes the cursor at its end, where
// grabbing the focus alone would select the whole text.
void focus(GtkWidget* widget) {
  // A widget that already has the focus keeps its cursor, so consecutive calls to typeText
  // continue where the last one stopped.
  if (gtk_widget_is_focus(widget)) return;
  gtk_widget_grab_focus(widget);
  if (GTK_IS_EDITABLE(widget)) gtk_editable_set_position(GTK_EDITABLE(widget), -1);
}

bool clickButtonNamed(GtkWidget* dialog, std::string_view name) {
  GtkWidget* button = findNamed(dialog, name);
  return button && click(button);
}

}  // namespace

GtkWidget* widgetOf(const Control& control) {
  const auto* peer = dynamic_cast<const Peer*>(control.peer());
  return peer ? peer->main() : nullptr;
}

GtkWindow* windowOf(const Form& form) {
  GtkWidget* widget = widgetOf(form);
  return widget ? GTK_WINDOW(widget) : nullptr;
}

GtkWidget* findNamed(GtkWidget* root, std::string_view name) {
  std::pair<std::string_view, GtkWidget*> search{name, nullptr};
  // A null root yields null, which lets itemOf pass on the result of widgetOf unchecked.
  if (root) collectNamed(root, &search);
  return search.second;
}

GtkWidget* itemOf(const CheckGroup& group, int index) {
  // Item 2 of a group named "options" is looked up as "options.2".
  return findNamed(widgetOf(group), group.name() + "." + std::to_string(index));
}

GtkWidget* entryOf(const ComboBox& combo) {
  GtkWidget* box = widgetOf(combo);
  return box ? gtk_bin_get_child(GTK_BIN(box)) : nullptr;
}

void pumpEvents() {
  // Waits until the X server has processed the requests sent so far, so that events they cause are
  // already there for the loop below.
  gdk_flush();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
  // Monotonic time is in microseconds: 5000 ms become 5,000,000. Widening before the
  // multiplication keeps long timeouts from overflowing an int.
  gint64 deadline = g_get_monotonic_time() + gint64{timeoutMs} * 1000;
  while (true) {
    pumpEvents();
    // The condition is tested before the deadline, so it is checked at least once even with a
    // timeout of zero.
    if (condition()) return true;
    if (g_get_monotonic_time() > deadline) return false;
    g_usleep(1000);
  }
}

bool showAndActivate(Form& form) {
  form.show();
  GtkWindow* window = windowOf(form);
  // The window manager maps and activates a window in its own time, so both states are awaited.
  return window && waitFor([window] {
           return gtk_widget_get_mapped(GTK_WIDGET(window)) && gtk_window_is_active(window);
         });
}

bool click(GtkWidget* widget) {
  GdkWindow* window = gtk_widget_get_window(widget);
  if (!window || !gtk_widget_get_mapped(widget)) return false;
  GtkAllocation area;
  gtk_widget_get_allocation(widget, &area);
  // A widget without a window of its own is placed in its parent's window.
  int x = area.width / 2;
  int y = area.height / 2;
  // For a 120 by 30 widget allocated at (40, 200), the centre is (60, 15) in a window of its own,
  // but (100, 215) in its parent's.
  if (!gtk_widget_get_has_window(widget)) {
    x += area.x;
    y += area.y;
  }
  bool sent = gdk_test_simulate_button(window, x, y, 1, GdkModifierType(0), GDK_BUTTON_PRESS) &&
              gdk_test_simulate_button(window, x, y, 1, GdkModifierType(0), GDK_BUTTON_RELEASE);
  pumpEvents();
  return sent;
}

bool doubleClick(GtkWidget* widget) { return click(widget) && click(widget); }

bool typeText(GtkWidget* widget, std::string_view text) {
  focus(widget);
  // The loop relies on a terminating NUL, which a string_view does not promise. A NUL inside the
  // text ends the typing there.
  std::string copy(text);
  for (const gchar* p = copy.c_str(); *p; p = g_utf8_next_char(p)) {
    gunichar ch = g_utf8_get_char(p);
    auto modifiers = g_unichar_isupper(ch) ? GDK_SHIFT_MASK : GdkModifierType(0);
    // Stops at the first key that cannot be sent; the characters before it stay typed.
    if (!simulateKey(widget, gdk_unicode_to_keyval(ch), modifiers)) return false;
  }
  return true;
}

void closeAsTheUserWould(GtkWindow* window) {
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  // gdk_event_free drops a reference to the event's window, so the event must be given one of its
  // own.
  event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(window))));
  event->any.send_event = TRUE;
  gtk_main_do_event(event);
  gdk_event_free(event);
  pumpEvents();
}

bool pressKey(GtkWidget* widget, guint keyval) {
  focus(widget);
  return simulateKey(widget, keyval, GdkModifierType(0));
}

bool pressKeyIn(GtkWindow* window, guint keyval, GdkModifierType modifiers) {
  return simulateKey(GTK_WIDGET(window), keyval, modifiers);
}

std::string accessibleId(GtkWidget* widget) {
  const gchar* id = atk_object_get_accessible_id(gtk_widget_get_accessible(widget));
  return id ? id : "";
}

std::string accessibleName(GtkWidget* widget) {
  const gchar* name = atk_object_get_name(gtk_widget_get_accessible(widget));
  return name ? name : "";
}

std::vector<AtkObject*> relatedBy(GtkWidget* widget, AtkRelationType type) {
  std::vector<AtkObject*> related;
  AtkRelationSet* relations = atk_object_ref_relation_set(gtk_widget_get_accessible(widget));
  if (AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, type)) {
    GPtrArray* targets = atk_relation_get_target(relation);
    for (guint i = 0; i < targets->len; ++i) {
      // The pointers are borrowed: the caller gets no reference and must not release them.
      related.push_back(ATK_OBJECT(g_ptr_array_index(targets, i)));
    }
  }
  g_object_unref(relations);
  return related;
}

bool saveScreenshot(Form& form, const std::string& path) {
  GtkWindow* window = windowOf(form);
  GdkWindow* drawable = window ? gtk_widget_get_window(GTK_WIDGET(window)) : nullptr;
  if (!drawable || !gtk_widget_get_mapped(GTK_WIDGET(window))) return false;
  // Order matters: pending redraws are painted first, then the server is waited for, and only then
  // are the pixels read. Otherwise the picture could miss the latest changes.
  gdk_window_process_updates(drawable, TRUE);
  gdk_test_render_sync(drawable);
  int width = 0, height = 0;
  gdk_drawable_get_size(drawable, &width, &height);
  GdkPixbuf* picture =
      gdk_pixbuf_get_from_drawable(nullptr, drawable, nullptr, 0, 0, 0, 0, width, height);
  if (!picture) return false;
  bool saved = gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(picture);
  return saved;
}

DialogAnswer::DialogAnswer(std::string windowName, Step step)
    : windowName_(std::move(windowName)), step_(std::move(step)) {
  // The timeout holds this object's address, so the object must stay where it is. The answer
  // functions can still return it by value, because the result is built directly in the caller's
  // variable.
  timer_.start(g_timeout_add(kTickMs, tick, this));
}

gboolean DialogAnswer::tick(gpointer self) {
  auto* answer = static_cast<DialogAnswer*>(self);
  // finished_ is set only after dialog_ has been, so the pointer is valid here. The held reference
  // keeps the widget readable even once the dialog is destroyed.
  if (answer->finished_ && !gtk_widget_get_mapped(answer->dialog_.get())) {
    answer->timer_.finished();
    return FALSE;
  }
  if (!answer->dialog_) {
    GtkWidget* found = mappedToplevelNamed(answer->windowName_);
    // No deadline applies until the dialog appears; the search is simply repeated on the next
    // tick.
    if (!found) return TRUE;
    answer->dialog_ = ObjectRef<GtkWidget>::share(found);
    answer->deadline_ = g_get_monotonic_time() + 10 * kSecond;
  }
  GtkWidget* dialog = answer->dialog_.get();
  // A step may pump events while it clicks. GLib does not dispatch a source again from inside its
  // own callback, so tick is not re-entered. Once the step has returned true it is not run again.
  if (!answer->finished_ && answer->step_(dialog)) {
    answer->finished_ = true;
    // The closing time replaces the earlier limit: a step that succeeds 3 seconds after the dialog
    // appeared leaves it until second 8, not 10.
    answer->deadline_ = g_get_monotonic_time() + 5 * kSecond;
  }
  if (g_get_monotonic_time() > answer->deadline_) {
    answer->forced_ = true;
    // Together with forced_ this ends the work while answered() stays false.
    answer->finished_ = true;
    answer->timer_.finished();
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
    return FALSE;
  }
  return TRUE;
}

namespace {

// Answers a message dialog by clicking the button of that name, after taking its text.
DialogAnswer clickInMessageDialog(const char* windowName, const char* buttonName,
                                  std::string* text) {
  // Both pointers are kept as they are, so the button name and the string must outlive the answer.
  return DialogAnswer(windowName, [buttonName, text](GtkWidget* dialog) {
    // The text is read before the click, which may close the dialog. If the button cannot be
    // clicked yet, the step fails and both are done again on the next tick.
    if (text)
      *text = owned([&] {
        gchar* shown = nullptr;
        g_object_get(dialog, "text", &shown, nullptr);
        return shown;
      }());
    return clickButtonNamed(dialog, buttonName);
  });
}

}  // namespace

DialogAnswer answerErrorDialog(ErrorAnswer answer, std::string* text) {
  return clickInMessageDialog(kErrorDialogName,
                              answer == ErrorAnswer::GoOn ? kErrorGoOnName : kErrorEndName, text);
}

DialogAnswer answerMessageBox(std::string* text) {
  return clickInMessageDialog(kMessageBoxName, kMessageBoxOkName, text);
}

DialogAnswer answerConfirm(bool proceed, std::string* text) {
  return clickInMessageDialog(kConfirmName, proceed ? kConfirmProceedName : kConfirmCancelName,
                              text);
}

DialogAnswer answerChoice(int answer, std::string* text) {
  // The button name is composed here, so the lambda owns the string; a bare pointer to it would
  // dangle once this function returns.
  return DialogAnswer(kChoiceName, [button = kChoiceAnswerPrefix + std::to_string(answer),
                                    text](GtkWidget* dialog) {
    if (text) {
      gchar* shown = nullptr;
      g_object_get(dialog, "text", &shown, nullptr);
      *text = owned(shown);
    }
    return clickButtonNamed(dialog, button.c_str());
  });
}

DialogAnswer answerFileDialog(std::optional<std::string> path, FileDialogView* shown) {
  // The chooser learns its folder a moment after it appears (it checks the folder first): the
  // settings are taken once it reports one. It may then override a name set earlier, so the
  // answer is set on every tick until the chooser reports it back, and then confirmed.
  constexpr int kFolderTicks = 100;
  return DialogAnswer(kFileDialogName, [path, shown, ticks = 0](GtkWidget* dialog) mutable {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // ticks counts the wait for a folder and becomes -1 once the settings are taken, so they are
    // recorded once and the filter names are not appended twice.
    if (shown && ticks >= 0) {
      std::string folder = owned(gtk_file_chooser_get_current_folder(chooser));
      // The wait ends at the 100th tick without a folder, about 2 seconds at 20 ms each, and the
      // settings are then taken with an empty folder.
      if (folder.empty() && ++ticks < kFolderTicks) return false;
      ticks = -1;
      shown->folder = folder;
      shown->action = gtk_file_chooser_get_action(chooser);
      shown->title = gtk_window_get_title(GTK_WINDOW(dialog));
      if (shown->action == GTK_FILE_CHOOSER_ACTION_SAVE) {
        shown->fileName = owned(gtk_file_chooser_get_filename(chooser));
      }
      GSList* filters = gtk_file_chooser_list_filters(chooser);
      for (GSList* it = filters; it; it = it->next) {
        shown->filterNames.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(it->data)));
      }
      // The list belongs to the caller, the filters in it to the chooser.
      g_slist_free(filters);
      shown->overwriteConfirmation = gtk_file_chooser_get_do_overwrite_confirmation(chooser);
      shown->localOnly = gtk_file_chooser_get_local_only(chooser);
    }
    if (!path) {
      gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
      return true;
    }
    // The chooser reports absolute names, so the path must be absolute and spelled the same way.
    // Without a match the step never succeeds and the dialog is closed at the deadline.
    if (owned(gtk_file_chooser_get_filename(chooser)) == *path) {
      gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
      return true;
    }
    // A file to be saved need not exist yet, so its folder and name are set apart: "/tmp/a.txt"
    // becomes "/tmp" and "a.txt".
    if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE) {
      std::string folder = owned(g_path_get_dirname(path->c_str()));
      std::string name = owned(g_path_get_basename(path->c_str()));
      gtk_file_chooser_set_current_folder(chooser, folder.c_str());
      gtk_file_chooser_set_current_name(chooser, name.c_str());
    } else {
      gtk_file_chooser_set_filename(chooser, path->c_str());
    }
    // The name just set is not confirmed in this tick; a later one compares it with what the
    // chooser then reports.
    return false;
  });
}

}  // namespace forms::gtk::testing
