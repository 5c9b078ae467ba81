// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/dialogs.h"

#include "forms/gtk/peer.h"

namespace forms::gtk {

namespace {

enum Response { kGoOn = 1, kEndProgram = 2, kProceed = 3, kCancel = 4 };

// Runs a dialog in its own loop and destroys it afterwards.
gint runAndDestroy(GtkWidget* dialog) {
  gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  return response;
}

void addButton(GtkWidget* dialog, const std::string& caption, gint response, const char* name) {
  nameWidget(gtk_dialog_add_button(GTK_DIALOG(dialog), shown(caption).c_str(), response), name);
}

// A message as its dialog shows it: tabs, NULs and other control bytes written out, so that an
// error about a line of a file shows that line's bytes.
std::string message(const std::string& text) { return shown(forms::withVisibleControls(text)); }

}  // namespace

void runMessageBox(GtkWindow* parent, const std::string& text) {
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_OK, "%s", message(text).c_str());
  nameWidget(dialog, kMessageBoxName);
  nameWidget(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK),
             kMessageBoxOkName);
  runAndDestroy(dialog);
}

bool runConfirm(GtkWindow* parent, const std::string& text, const std::string& proceed,
                const std::string& cancel) {
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING,
                                             GTK_BUTTONS_NONE, "%s", message(text).c_str());
  nameWidget(dialog, kConfirmName);
  addButton(dialog, cancel, kCancel, kConfirmCancelName);
  addButton(dialog, proceed, kProceed, kConfirmProceedName);
  // Return on the box cancels: going ahead despite a warning is a deliberate click.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), kCancel);
  return runAndDestroy(dialog) == kProceed;
}

int runChoice(GtkWindow* parent, const std::string& text, const std::vector<std::string>& answers) {
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                             GTK_BUTTONS_NONE, "%s", message(text).c_str());
  nameWidget(dialog, kChoiceName);
  const int last = static_cast<int>(answers.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    addButton(dialog, answers[static_cast<size_t>(i)], i,
              (kChoiceAnswerPrefix + std::to_string(i)).c_str());
  }
  // Return takes the answer that changes nothing, as Escape does.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), last);
  const gint response = runAndDestroy(dialog);
  return response >= 0 && response <= last ? response : last;
}

std::optional<std::string> runFileChooser(GtkWindow* parent, const FileDialog& settings) {
  // The chooser adds the chosen file to GTK's list of recent files under the user's data folder
  // (~/.local/share), and warns when it cannot write it there: a fresh account has no such
  // folder yet. The folder is the standard one, private as the base directory rules ask.
  g_mkdir_with_parents(g_get_user_data_dir(), 0700);
  const bool open = settings.kind() == FileDialog::Kind::Open;
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      open ? "Open file" : "Save file", parent,
      open ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SAVE, GTK_STOCK_CANCEL,
      GTK_RESPONSE_CANCEL, open ? GTK_STOCK_OPEN : GTK_STOCK_SAVE, GTK_RESPONSE_ACCEPT, nullptr);
  nameWidget(dialog, kFileDialogName);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  // The program decides what replacing a file means; the chooser does not ask.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
  if (!settings.initialDir.empty()) {
    gtk_file_chooser_set_current_folder(chooser, settings.initialDir.c_str());
  }
  if (!open && !settings.fileName.empty()) {
    std::string base = settings.fileName.substr(settings.fileName.rfind('/') + 1);
    gtk_file_chooser_set_current_name(chooser, base.c_str());
  }
  for (const auto& [description, patterns] : settings.filterEntries()) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, description.c_str());
    for (const std::string& pattern : patterns)
      gtk_file_filter_add_pattern(filter, pattern.c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
  std::optional<std::string> chosen;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
      chosen = name;
      g_free(name);
    }
  }
  gtk_widget_destroy(dialog);
  return chosen;
}

ErrorAnswer runErrorDialog(GtkWindow* parent, const std::string& text) {
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_NONE, "%s", message(text).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Error");
  nameWidget(dialog, kErrorDialogName);
  addButton(dialog, "Go on", kGoOn, kErrorGoOnName);
  addButton(dialog, "End program", kEndProgram, kErrorEndName);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), kGoOn);
  // Escape and closing the window mean going on, the answer that loses nothing.
  return runAndDestroy(dialog) == kEndProgram ? ErrorAnswer::EndProgram : ErrorAnswer::GoOn;
}

}  // namespace forms::gtk
