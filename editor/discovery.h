// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Joystick discovery: the lister's stick lines become the stick ids of the default stick
// selector and the names in every stick box, item j of each describing joystick j.
#pragma once

#include <string>

#include "editor/editor_rows.h"
#include "forms/application.h"
#include "forms/controls.h"

namespace tandrel {

class Discovery {
 public:
  struct Controls {
    forms::Memo& tmpmemo;        // the lister's answer
    forms::ComboBox& joysticks;  // its stick lines
    forms::Memo& jsdisp;         // the stick lines on show
    forms::ComboBox& tmpcombo;   // the default stick selector: one stick id per joystick
    forms::ComboBox& tmpnames;   // one name per joystick
  };

  // The tables are read when discovery runs, so they may still be empty here.
  Discovery(const Controls& controls, const EditorTables& tables, forms::Application& application);

  // Runs the lister and rebuilds the lists, keeping each stick box's joystick. `byActivation`:
  // the window's activation asked, rather than the user; an activation that fails as the run
  // before it did says nothing.
  void getsticks(bool byActivation);
  // Every stick box takes the joystick chosen in the default stick selector.
  void setdefaultstick();

 private:
  Controls c_;
  const EditorTables& t_;
  forms::Application& application_;
  // Why the last discovery could not run the lister; empty after one that could.
  std::string lastError_;
  // Whether the user has been told, once per run, that jscal is missing.
  bool jscalNoteShown_ = false;
};

}  // namespace tandrel
