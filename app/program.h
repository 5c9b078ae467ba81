// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The program entry's steps: the application, its three windows and the workspace, then the
// event loop.
#pragma once

#include <memory>

#include "forms/application.h"
#include "runtime/workspace.h"
#include "ui/tjsctl.h"
#include "ui/tstickpic.h"

namespace tandrel {

// Runs the workspace set-up and the start-up steps that follow it. After a fatal problem it has
// told the user, asked the application to end and returns false; no later step runs.
bool setupworkspace(Tjsctl& jsctl, Workspace& workspace, forms::Application& application);

class Program {
 public:
  // Everything up to the event loop: the application scaled to the screen, the main window, the
  // help window, the workspace and its start-up steps, the licence window.
  explicit Program(forms::Platform& platform);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  // Runs the event loop until the main window is closed; the exit status of the program.
  int run();

  bool started() const { return gplv3 != nullptr; }

  forms::Application application;
  Workspace workspace;
  Tjsctl jsctl;
  Tstickpic stickpic;
  std::unique_ptr<Tgplv3> gplv3;
};

}  // namespace tandrel
