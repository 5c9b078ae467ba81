// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A platform without a display: dialogs answer from a script and messages are recorded, so tests
// drive the whole program in memory.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"
#include "forms/file_dialog.h"

namespace forms {

class HeadlessPlatform : public Platform {
 public:
  // Answers of the next file dialogs, in order; nothing (or an empty queue) cancels.
  std::deque<std::optional<std::string>> fileAnswers;
  ErrorAnswer errorAnswer = ErrorAnswer::GoOn;
  // Answers of the next confirmations, in order; an empty queue cancels.
  std::deque<bool> confirmAnswers;

  struct ShownDialog {
    FileDialog::Kind kind;
    std::string initialDir;
    std::string defaultExt;
    std::string filter;
  };
  std::vector<ShownDialog> dialogsShown;
  std::vector<std::string> messages;
  struct ShownConfirmation {
    std::string text;
    std::string proceed;
    std::string cancel;
  };
  std::vector<ShownConfirmation> confirmations;
  // Answers of the next questions with several answers, in order; an empty queue chooses the
  // last answer, the one that changes nothing.
  std::deque<int> choiceAnswers;
  struct ShownChoice {
    std::string text;
    std::vector<std::string> answers;
  };
  std::vector<ShownChoice> choices;
  struct ShownNotice {
    std::string control;  // the name of the control it stood beside
    std::string text;
  };
  std::vector<ShownNotice> notices;
  std::vector<std::string> errors;
  std::vector<std::string> attachedForms;
  std::vector<IconImage> icon;
  // How many forms had their widgets when the icon was set.
  std::size_t formsBeforeIcon = 0;
  int loopRuns = 0;

  void attach(Form& form) override;
  void messageBox(const std::string& text) override { messages.push_back(text); }
  bool confirm(const std::string& text, const std::string& proceed,
               const std::string& cancel) override;
  int choose(const std::string& text, const std::vector<std::string>& answers) override;
  void notice(const Control& near, const std::string& text) override;
  std::optional<std::string> runFileDialog(const FileDialog& dialog) override;
  ErrorAnswer errorDialog(const std::string& text) override {
    errors.push_back(text);
    return errorAnswer;
  }
  void setIcon(const std::vector<IconImage>& sizes) override {
    icon = sizes;
    formsBeforeIcon = attachedForms.size();
  }
  void runLoop() override { ++loopRuns; }
  void quit() override {}
};

}  // namespace forms
