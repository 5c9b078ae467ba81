// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Loader control, the game list and the game launcher: joymap's loader started on a chosen map
// or stopped, the list of games kept in the data folder, and a game started with its map's
// loader.
#pragma once

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/file_dialog.h"
#include "mapfile/map_check.h"
#include "runtime/workspace.h"

namespace tandrel {

class Launcher {
 public:
  struct Controls {
    forms::Memo& gamelist;     // the game list as the user edits it
    forms::ComboBox& rungame;  // the chooser of the game to run
    forms::FileDialog& Openmap;
  };

  Launcher(const Controls& controls, const Workspace& workspace, forms::Application& application);

  // Asks for a map and starts the loader on it in a terminal window.
  void loadmapClick();
  // Hangs up every loader.
  void exitmapClick();
  // Starts the chosen game, with its map's loader when the entry names one.
  void rungameDblClick();
  // Reads the game list file into the editor and the chooser.
  void loadgamelist();
  // Writes the editor's list to the game list file and offers it in the chooser.
  void savegamelist();
  // What the check before a start knows beyond the map: the listed sticks' codes, the files.
  void setCheckContext(MapCheckSource source) { checkContext_ = std::move(source); }

 private:
  Controls c_;
  const Workspace& workspace_;
  forms::Application& application_;
  MapCheckSource checkContext_;

  MapCheckContext checkContext() const {
    return checkContext_ ? checkContext_() : MapCheckContext{};
  }
};

}  // namespace tandrel
