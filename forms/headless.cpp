// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/headless.h"

#include "forms/form.h"

namespace forms {

// Each call is recorded before a scripted answer is taken from the front of its queue, so a dialog
// that ends in a cancel leaves its record too.
void HeadlessPlatform::attach(Form& form) { attachedForms.push_back(form.name()); }

std::optional<std::string> HeadlessPlatform::runFileDialog(const FileDialog& dialog) {
  dialogsShown.push_back({dialog.kind(), dialog.initialDir, dialog.defaultExt, dialog.filter});
  if (fileAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = fileAnswers.front();
  // A queued nullopt is used up like a path, so a cancel can be scripted between two answers.
  fileAnswers.pop_front();
  return answer;
}

bool HeadlessPlatform::confirm(const std::string& text, const std::string& proceed,
                               const std::string& cancel) {
  confirmations.push_back({text, proceed, cancel});
  if (confirmAnswers.empty()) return false;
  bool answer = confirmAnswers.front();
  confirmAnswers.pop_front();
  return answer;
}

}  // namespace forms
