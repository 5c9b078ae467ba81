// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The two map readers: the axis part of a map file (sticks, source axes, deadzones, inversion)
// back into the axis rows, and both button layers, their sticks and the shift button back into
// the button editor and its banks. Maps this program wrote are read through the extractor's
// answers, any other map through the map language model; the lines the editor cannot show are
// kept for the save.
#pragma once

#include <string>

#include "editor/editor.h"
#include "editor/editor_rows.h"
#include "forms/controls.h"
#include "forms/file_dialog.h"
#include "forms/form.h"
#include "mapfile/kept_lines.h"
#include "mapfile/map_import.h"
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

  // The readers reset the editor and fill its banks, and set its layer and activation controls;
  // each part of a map they read replaces that part's kept lines.
  // Defined here, as the only code of this library that the program's start runs: it then
  // stands with the start's code, and the rest of the library's stays out of memory until used.
  MapReaders(const Controls& controls, const EditorTables& tables, Editor& editor, KeptLines& kept,
             const Workspace& workspace)
      : c_(controls), t_(tables), editor_(editor), kept_(kept), workspace_(workspace) {}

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
  // One part of the map at the path: through the extractor or the model, by who wrote it.
  void openMap(const std::string& path, MapPart part);
  bool extractSticks(const std::string& extractorPath, const std::string& path);
  bool extractButtons(const std::string& extractorPath, const std::string& path);
  void importSticks(const ImportedMap& map, const std::string& path);
  void importButtons(const ImportedMap& map, const std::string& path);
  // The lines of the part just read that the editor cannot show, kept, and told in one message.
  void keep(const std::string& path, MapPart part, const std::vector<UnshownLine>& lines);

  Controls c_;
  const EditorTables& t_;
  Editor& editor_;
  KeptLines& kept_;
  const Workspace& workspace_;
};

}  // namespace tandrel
