// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The modal dialogs of the widgetset: message box, questions, file chooser and the standard error
// dialog.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/file_dialog.h"

namespace forms::gtk {

// Widget and accessible names of the dialogs and their buttons.
inline constexpr char kMessageBoxName[] = "messagebox";
inline constexpr char kMessageBoxOkName[] = "messagebox.ok";
inline constexpr char kConfirmName[] = "confirm";
inline constexpr char kConfirmProceedName[] = "confirm.proceed";
inline constexpr char kConfirmCancelName[] = "confirm.cancel";
inline constexpr char kChoiceName[] = "choice";
// Answer n of a choice is named "choice.<n>".
inline constexpr char kChoiceAnswerPrefix[] = "choice.";
inline constexpr char kFileDialogName[] = "filedialog";
inline constexpr char kErrorDialogName[] = "errordialog";
inline constexpr char kErrorGoOnName[] = "errordialog.goon";
inline constexpr char kErrorEndName[] = "errordialog.end";

// Each dialog is modal and stays above `parent`, which may be null.
void runMessageBox(GtkWindow* parent, const std::string& text);
bool runConfirm(GtkWindow* parent, const std::string& text, const std::string& proceed,
                const std::string& cancel);
// The index of the answer chosen; Escape, closing and Return choose the last one.
int runChoice(GtkWindow* parent, const std::string& text, const std::vector<std::string>& answers);
std::optional<std::string> runFileChooser(GtkWindow* parent, const FileDialog& dialog);
ErrorAnswer runErrorDialog(GtkWindow* parent, const std::string& text);

}  // namespace forms::gtk
