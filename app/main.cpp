// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// tandrelUI: combines several joysticks into one virtual joystick through joymap map files.
#include <cstdio>
#include <stdexcept>

#include "app/command_line.h"
#include "app/program.h"
#include "forms/gtk/widgetset.h"
#include "runtime/script_process.h"
#include "runtime/termination_signals.h"

int main(int argc, char** argv) {
  if (const auto status = tandrel::readCommandLine(&argc, &argv)) return *status;
  // Before any script can run: a signal to end stops the running script too.
  tandrel::stopScriptsOnTerminationSignals();
  try {
    forms::gtk::Widgetset widgetset(&argc, &argv);
    forms::gtk::whenDisplayLost(tandrel::stopRunningScript);
    tandrel::Program program(widgetset);
    return program.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tandrelui: %s\n", e.what());
    return 1;
  }
}
