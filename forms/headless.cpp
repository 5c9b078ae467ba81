// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/headless.h"

#include "forms/control.h"
#include "forms/form.h"

namespace forms {

// Records every call that arrives here and, for the three that ask something, takes the reply from
// the front of a queue that a test fills beforehand; an empty queue gives a fixed reply.
void HeadlessPlatform::attach(Form& form) { attachedForms.push_back(form.name()); }

std::optional<std::string> HeadlessPlatform::runFileDialog(const FileDialog& dialog) {
  dialogsShown.push_back({dialog.kind(), dialog.initialDir, dialog.defaultExt, dialog.filter});
  if (fileAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = fileAnswers.front();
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

int HeadlessPlatform::choose(const std::string& text, const std::vector<std::string>& answers) {
  choices.push_back({text, answers});
  // With three answers this is 2, so a scripted 5 or -1 becomes 2; with no answers it is -1, which
  // is then returned whatever the script holds.
  const int last = static_cast<int>(answers.size()) - 1;
  if (choiceAnswers.empty()) return last;
  const int answer = choiceAnswers.front();
  // An answer out of range is used up too.
  choiceAnswers.pop_front();
  return answer >= 0 && answer <= last ? answer : last;
}

void HeadlessPlatform::notice(const Control& near, const std::string& text) {
  notices.push_back({near.name(), text});
}

}  // namespace forms
