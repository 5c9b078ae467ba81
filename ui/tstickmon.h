// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The stick monitor's window: the sticks live, the choice to pick a row by moving, and what the
// last move did. It is made when first opened; closing it closes the joystick nodes.
#pragma once

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/stick_view.h"
#include "monitor/stick_monitor.h"

namespace tandrel {

class Tstickmon : public forms::Form {
 public:
  Tstickmon(forms::Application& application, const StickMonitor::Editor& editor);

  // Shows the window and starts reading the sticks.
  void open();

  forms::CheckBox& monpick;
  forms::Label& monstatus;
  forms::StickView& monsticks;
  StickMonitor monitor;
};

}  // namespace tandrel
