// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Support for tests that drive the real widgetset in process: the widget of a control, letting
// GTK handle what is pending, clicking and typing as a user would, answering modal dialogs from
// inside their own loops, and screenshots.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/gtk/handles.h"

namespace forms::gtk::testing {

// The widget that shows a control: the window of a form, the text view of a memo (its scrolled
// window is named "<name>.scroll"), the combo box itself (its entry is "<name>.entry"), the
// frame of a check group (item n is "<name>.<n>"). Null when the control has no widget (a text
// buffer, a form not attached).
GtkWidget* widgetOf(const Control& control);
GtkWindow* windowOf(const Form& form);
// The widget named `name` (gtk_widget_set_name) in `root` or below it, internal children
// included; null if none.
GtkWidget* findNamed(GtkWidget* root, std::string_view name);
GtkWidget* itemOf(const CheckGroup& group, int index);
GtkWidget* entryOf(const ComboBox& combo);

// Lets GTK handle every pending event and idle task.
void pumpEvents();
// Pumps until the condition holds; false when it still does not after the timeout.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
// Shows the form and waits until it is mapped and the active window.
bool showAndActivate(Form& form);

// Real button events (press and release of button 1) at the centre of a mapped widget. Two
// clicks in a row make a double click: the simulated events carry the same time.
bool click(GtkWidget* widget);
bool doubleClick(GtkWidget* widget);
// Focuses the widget and types the text key by key, letting GTK handle each key.
bool typeText(GtkWidget* widget, std::string_view text);
bool pressKey(GtkWidget* widget, guint keyval);
// A key pressed in the window, with the modifiers held, wherever the focus is.
bool pressKeyIn(GtkWindow* window, guint keyval, GdkModifierType modifiers = GdkModifierType(0));
// The accessible ID of the widget's accessible object; empty if none.
std::string accessibleId(GtkWidget* widget);
std::string accessibleName(GtkWidget* widget);
// The accessible objects the widget's accessible object is related to by `type`.
std::vector<AtkObject*> relatedBy(GtkWidget* widget, AtkRelationType type);
// What the window manager sends when the user closes a window; then lets GTK handle it.
void closeAsTheUserWould(GtkWindow* window);

// Renders the form's window and writes it as a PNG file.
bool saveScreenshot(Form& form, const std::string& path);

// Answers the next modal dialog whose window is named `windowName`, from a timeout that runs
// inside the dialog's own loop. `step` runs every few milliseconds once the dialog is mapped,
// until it returns true. A dialog still open five seconds after that (or ten seconds after it
// appeared, if the step never finished) is closed, so a broken answer fails the test instead of
// hanging it.
class DialogAnswer {
 public:
  using Step = std::function<bool(GtkWidget* dialog)>;
  DialogAnswer(std::string windowName, Step step);
  ~DialogAnswer() = default;
  DialogAnswer(const DialogAnswer&) = delete;
  DialogAnswer& operator=(const DialogAnswer&) = delete;

  // The step finished and the dialog went away without being forced.
  bool answered() const { return finished_ && !forced_; }

 private:
  static gboolean tick(gpointer self);

  std::string windowName_;
  Step step_;
  bool finished_ = false;
  bool forced_ = false;
  gint64 deadline_ = 0;
  ObjectRef<GtkWidget> dialog_;  // kept alive past the dialog's destruction
  SourceHandle timer_;
};

// Clicks "Go on" or "End program" of the error dialog; `text` receives the error's text.
DialogAnswer answerErrorDialog(ErrorAnswer answer, std::string* text = nullptr);
// Clicks OK of the message box; `text` receives its text.
DialogAnswer answerMessageBox(std::string* text = nullptr);
// Clicks the proceeding or the cancelling button of a confirmation; `text` receives its text.
DialogAnswer answerConfirm(bool proceed, std::string* text = nullptr);
// Clicks answer `answer` of a question with several answers; `text` receives its text.
DialogAnswer answerChoice(int answer, std::string* text = nullptr);
// A file dialog's settings as the chooser holds them once it has taken its folder.
struct FileDialogView {
  GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_OPEN;
  std::string title;
  std::string folder;
  std::string fileName;  // of a save dialog: the folder and the proposed name
  std::vector<std::string> filterNames;
  bool overwriteConfirmation = true;
  bool localOnly = false;
};
// Chooses `path` in the open or save dialog and confirms; nothing cancels. `shown` receives
// the dialog's settings.
DialogAnswer answerFileDialog(std::optional<std::string> path, FileDialogView* shown = nullptr);

}  // namespace forms::gtk::testing
