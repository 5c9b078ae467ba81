// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The GTK 2 widgetset: shows the forms of an application on an X display.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/application.h"

namespace forms::gtk {

// Sets what runs when the connection to the display is lost, just before the program ends with
// status 1. Xlib allows no return from there, so nothing can wait for the event loop: only what
// must not outlive the program belongs here. Outside of it nothing is left half done: files are
// replaced whole or not at all.
void whenDisplayLost(void (*last)());

class Widgetset : public Platform {
 public:
  // Initialises GTK with the program's arguments; throws std::runtime_error without a display.
  Widgetset(int* argc, char*** argv);
  ~Widgetset() override;

  void attach(Form& form) override;
  void detach(Form& form) override;
  void messageBox(const std::string& text) override;
  bool confirm(const std::string& text, const std::string& proceed,
               const std::string& cancel) override;
  int choose(const std::string& text, const std::vector<std::string>& answers) override;
  void notice(const Control& near, const std::string& text) override;
  std::optional<std::string> runFileDialog(const FileDialog& dialog) override;
  ErrorAnswer errorDialog(const std::string& text) override;
  void setBusy(bool busy) override;
  void setIcon(const std::vector<IconImage>& sizes) override;
  void beginUpdates() override;
  void endUpdates() override;
  void runLoop() override;
  void quit() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace forms::gtk
