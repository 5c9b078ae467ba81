// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map file writer: the axis rows, both button layers and the shift button as a joymap map,
// first into the hidden memo damap, then into the file the user chooses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/editor_rows.h"
#include "forms/controls.h"
#include "forms/file_dialog.h"
#include "forms/form.h"
#include "mapfile/kept_lines.h"
#include "mapfile/map_check.h"
#include "mapfile/map_lines.h"
#include "runtime/workspace.h"

namespace tandrel {

class MapWriter {
 public:
  struct Controls {
    forms::Form& window;        // its caption names the map saved last
    forms::Memo& damap;         // the map's lines
    forms::ComboBox& tmpcombo;  // the stick ids of the joysticks, by position
    forms::ComboBox& tmpnames;  // and their names
    forms::FileDialog& savemap;
  };

  // The editor brings each layer into the rows in turn and holds the layer and activation
  // controls; the kept lines of opened maps follow the editor's. Nothing is read here yet.
  // Defined here, as the program's start runs it: see MapReaders.
  MapWriter(const Controls& controls, const EditorTables& tables, Editor& editor,
            const KeptLines& kept, const Workspace& workspace)
      : c_(controls), t_(tables), editor_(editor), kept_(kept), workspace_(workspace) {}

  // The map into damap, every layer with its codes translated, then the kept lines; the rows show
  // what they showed.
  void damapDblClick();
  // Asks for a file and writes the map there, after the user's word if joymap would not take it.
  void savemapbutClick();
  // The map the writer would write now, built without touching any control: the layer on show
  // from the rows, the other from its bank, codes not yet translated as the writer would
  // translate them. Throws as the writer does for a row it cannot write.
  std::string mapTextAsItStands() const;
  // What the save's check knows beyond the map: the listed sticks' codes.
  void setCheckContext(MapCheckSource source) { checkContext_ = std::move(source); }

  // Told the file's path after each map written: the window confirms it to the user.
  std::function<void(const std::string& path)> saved;

 private:
  // What a button row holds in one layer.
  struct LayerRow {
    bool keyboard = false;
    std::string code;
    std::string sequence;
  };
  using RowOf = std::function<LayerRow(int row)>;

  std::vector<std::string> axisLines() const;
  std::vector<std::string> buttonLines(Layer layer, const forms::CheckGroup& active,
                                       const RowOf& rowOf) const;
  LayerRow shownRow(int row) const;
  void addLines(std::vector<std::string> lines);
  bool hasShiftButton() const;
  void addKeptLines();

  Controls c_;
  const EditorTables& t_;
  Editor& editor_;
  const KeptLines& kept_;
  const Workspace& workspace_;
  // The kept lines the map built last leaves out: the editor's lines drive the same sources.
  std::vector<KeptLine> dropped_;
  MapCheckSource checkContext_;
};

}  // namespace tandrel
