// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The whole program in process on the real widgetset, as the GUI tests of the main window use
// it: a fresh HOME, stub programs first on PATH, then the scripts that start-up installs into
// $HOME/bin. The installed joystick lister reads a fixture device list and a node folder of the
// test's own, and a stub jscal gives each node's mapping, so discovery never sees the machine's
// own devices.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/program_fixture.h"

namespace tandrel::gui {

class ProgramOnScreen {
 public:
  // Sets up HOME and PATH; nothing is started yet.
  ProgramOnScreen();
  ~ProgramOnScreen();
  ProgramOnScreen(const ProgramOnScreen&) = delete;
  ProgramOnScreen& operator=(const ProgramOnScreen&) = delete;

  const std::string& home() const { return home_.path(); }
  std::string stubs() const { return home() + "/stubs"; }
  // PATH as the program sees it: $HOME/stubs, $HOME/bin, the system's folders.
  std::string path() const;

  // Makes the nodes js0, js1, ... that the lister finds; the fixture device list names them.
  void attachJoysticks(const std::vector<std::string>& nodes);
  // Puts a joyls.sh ahead of the installed one that notes each run and then hands over to the
  // installed lister.
  void countListerRuns();
  // How often the lister ran since countListerRuns().
  int listerRuns() const;

  // Runs the program's start-up on the widgetset (installing the real helper scripts).
  Program& start();
  Program& program() { return *program_; }
  Tjsctl& jsctl() { return program_->jsctl; }
  // Shows the main window as the event loop's start does and waits until it is the active
  // window; its first activation runs discovery.
  bool showMainWindow();

 private:
  testing::TempDir home_;
  testing::ScopedEnv homeVariable_;
  testing::ScopedEnv pathVariable_;
  testing::ScopedEnv devices_;
  testing::ScopedEnv nodes_;
  testing::ScopedEnv mappings_;
  std::unique_ptr<Program> program_;
};

// What discovery makes of the fixture's js0 and js1: the lister's stick lines, the stick ids and
// the stick names.
inline const std::string kStickLine =
    "\"Logitech Logitech Force 3D Pro\":0,1,6:288,289,290,291:vendor=0x046d product=0xc286";
inline const std::string kPedalsLine =
    "\"Saitek Saitek Pro Flight Rudder Pedals\":0,1,5:288:vendor=0x06a3 product=0x0763";
inline const std::vector<std::string> kStickIds{"vendor=0x046d product=0xc286",
                                                "vendor=0x06a3 product=0x0763"};
inline const std::vector<std::string> kStickNames{"\"Logitech Logitech Force 3D Pro\":",
                                                  "\"Saitek Saitek Pro Flight Rudder Pedals\":"};

// What a window manager does with a window that has just appeared: it makes it the active
// window. Without one, a dialog opens without the focus. For a DialogAnswer's step: true once
// the window has been the active window for a moment.
bool activateAsTheWindowManagerWould(GtkWidget* window);

// The texts GTK shows.
std::string entryText(GtkWidget* entry);
std::string viewText(GtkWidget* textView);

}  // namespace tandrel::gui
