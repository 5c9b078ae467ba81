// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The two map readers: the axis part of a map file (sticks, source axes, deadzones, inversion)
// back into the axis rows, and both button layers, their sticks and the shift button back into
// the button editor and its banks, through the extractor's answers.
#pragma once

#include <string>

#include "editor/editor.h"
#include "editor/editor_rows.h"
#include "forms/controls.h"
#include "forms/file_dialog.h"
#include "forms/form.h"
#include "runtime/workspace.h"

namespace tandrel {

class MapReaders {
 public:
  struct Controls {
    forms::Memo& Mapfile;       // the extractor's answers
    forms::Form& window;        // its caption names the map read last
    forms::ComboBox& tmpcombo;  // the stick ids of the joysticks, by position
    forms::FileDialog& Openmap;
  };

  // The readers reset the editor and fill its banks, and set its layer and activation controls.
  MapReaders(const Controls& controls, const EditorTables& tables, Editor& editor,
             const Workspace& workspace);

  // The position in the device lists of the first joystick whose stick id holds this one;
  // -1 for an empty id or none.
  int findstick(const std::string& stickId) const;
  // Asks for a map and reads its axis part into the axis rows.
  void loadstickmap();
  // Asks for a map and reads its button part into the button rows and both banks.
  void loadmapbutClick();

 private:
  void loadKeyboardButtons(const std::vector<std::string>& answer, int bank,
                           forms::CheckGroup& active);
  void loadJoystickButtons(const std::vector<std::string>& answer, int bank,
                           forms::CheckGroup& active);
  void showLoadedCodes();

  Controls c_;
  const EditorTables& t_;
  Editor& editor_;
  const Workspace& workspace_;
};

}  // namespace tandrel
