// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "app/program.h"

#include "app/icons.h"
#include "runtime/runner.h"
#include "runtime/script_path.h"

namespace tandrel {

namespace {

forms::Application& scaledApplication(forms::Application& application) {
  application.setScaled(true);
  return application;
}

}  // namespace

bool setupworkspace(Tjsctl& jsctl, Workspace& workspace, forms::Application& application) {
  const std::string fatal = prepareWorkspaceFolders(workspace);
  if (!fatal.empty()) {
    application.messageBox(fatal);
    application.terminate();
    return false;
  }
  // Before any script runs: what the program starts finds the scripts, and inherits the PATH.
  addFolderToPath(workspace.bindir);
  jsctl.installscripts();
  // The tables come before the reset, and both before the first event: the window's first
  // activation runs discovery, which goes through the tables.
  jsctl.filltables();
  jsctl.reseteditor(0);
  jsctl.loadgamelist();
  return true;
}

Program::Program(forms::Platform& platform)
    : application(platform),
      jsctl(scaledApplication(application), workspace),
      stickpic(application, jsctl) {
  showBusyOn(&application);
  platform.setIcon(icons::all());
  platform.attach(jsctl);
  platform.attach(stickpic);
  if (!setupworkspace(jsctl, workspace, application)) return;
  gplv3 = std::make_unique<Tgplv3>(application);
  platform.attach(*gplv3);
  jsctl.setAuxiliaryWindows(&stickpic, gplv3.get());
}

Program::~Program() { showBusyOn(nullptr); }

int Program::run() {
  if (!started()) return 1;
  jsctl.show();
  application.run();
  return 0;
}

}  // namespace tandrel
