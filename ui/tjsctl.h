// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The main window: every control of the mapping editor, the editor tables that reach the rows by
// number, and the handlers the controls are wired to. Each handler forwards to the class of the
// job it belongs to (editor/, mapfile/, launch/, scripts/); those classes own their state.
//
// Built in three steps, each a base of the next, so that no step depends on the order of
// members: the layout places every control (MainWindowLayout), the controls that stand alone are
// bound by name (MainWindowControls), and the job classes here get the controls they use.
#pragma once

#include <memory>
#include <string>

#include "editor/discovery.h"
#include "editor/editor.h"
#include "editor/editor_rows.h"
#include "launch/launcher.h"
#include "mapfile/kept_lines.h"
#include "mapfile/map_readers.h"
#include "mapfile/map_writer.h"
#include "runtime/workspace.h"
#include "scripts/installscript.h"
#include "ui/main_window_controls.h"

namespace tandrel {

class Tstickpic;
class Tgplv3;
class Tstickmon;

class Tjsctl : public MainWindowControls, public EditorTables {
 public:
  Tjsctl(forms::Application& application, const Workspace& workspace);
  ~Tjsctl() override;

  // The help and licence windows, created after the main window.
  void setAuxiliaryWindows(Tstickpic* stickpic, Tgplv3* gplv3);

  // Start-up steps run by the workspace set-up, in this order.
  void installscripts() { installer_.installscripts(); }
  void filltables() { EditorTables::filltables(axisRows(), buttonRows()); }
  void loadgamelist() { launcher_.loadgamelist(); }

  // Event handlers (sender: the control whose event fired). The handlers of a row's controls are
  // bound with the row's number; called without it, they change nothing.
  static constexpr int kNoRow = -1;
  void getsticks(forms::Control& sender);
  void setdefaultstick(forms::Control&) { discovery_.setdefaultstick(); }
  void keybutXChange(forms::Control&, int row = kNoRow) { editor_.keyboardChanged(row); }
  void shftynChange(forms::Control&) { editor_.layerChanged(); }
  // A full reset starts a new map: the kept lines of the maps opened before go too.
  void resettandrelClick(forms::Control&) {
    reseteditor(0);
    kept_.clear();
  }
  void kbdinpXchange(forms::Control&, int row = kNoRow) { editor_.translateRow(row); }
  void translate_btnsClick(forms::Control&) { editor_.translateAll(); }
  void kbdcodeXChange(forms::Control&, int row = kNoRow) { editor_.showCodeCheck(row); }
  void srcXChange(forms::Control&, int row = kNoRow);
  void savemapbutClick(forms::Control&) { writer_.savemapbutClick(); }
  void damapDblClick(forms::Control&) { writer_.damapDblClick(); }
  void loadmapbutClick(forms::Control&) { readers_.loadmapbutClick(); }
  void loadstickmap(forms::Control&);
  void loadmapClick(forms::Control&);
  void exitmapClick(forms::Control& sender) {
    application().notice(sender, launcher_.exitmapClick());
  }
  void rungameDblClick(forms::Control&);
  void savegamelist(forms::Control&) { launcher_.savegamelist(); }
  void showhelpscreen(forms::Control& sender);
  void showlicClick(forms::Control& sender);
  // Opens the stick monitor (made the first time), or brings it to the front.
  void showmonitor(forms::Control& sender);

  // Editor operations shared by the handlers.
  void savebank(int bank) { editor_.savebank(bank); }
  void restorebank(int bank) { editor_.restorebank(bank); }
  void reseteditor(int mode);
  int findstick(const std::string& stickId) const { return readers_.findstick(stickId); }
  // The map "Save map" would write now, built without touching a control.
  std::string mapAsItStands() const { return writer_.mapTextAsItStands(); }

  // The button banks, indexed [bank][button]: bank 0 the unshifted layer, bank 1 the shifted one.
  const Editor::Bank& bank_kbdinp() const { return editor_.bank_kbdinp(); }
  const Editor::Bank& bank_kbdcode() const { return editor_.bank_kbdcode(); }
  const Editor::Flags& bank_keybut() const { return editor_.bank_keybut(); }
  // The lines of opened maps that the editor cannot show, which the next save writes back.
  const KeptLines& keptLines() const { return kept_; }

  const Workspace& workspace() const { return workspace_; }
  // The stick monitor's window, once it has been opened.
  Tstickmon* monitorWindow() const { return monitorWindow_.get(); }

  // Whether the user has changed the mapping since it was last saved to a map.
  bool unsavedEdits() const { return unsavedEdits_; }

 private:
  void wireEvents();
  void noteUserEdit(const forms::Control& control);
  // The source boxes' cues after the program has set the boxes.
  void showSourceCues();
  void mapSaved(const std::string& path);

  const Workspace& workspace_;
  Editor editor_;
  KeptLines kept_;
  Discovery discovery_;
  MapWriter writer_;
  MapReaders readers_;
  Launcher launcher_;
  ScriptInstaller installer_;
  Tstickpic* stickpic_ = nullptr;
  Tgplv3* gplv3_ = nullptr;
  bool unsavedEdits_ = false;
  std::unique_ptr<Tstickmon> monitorWindow_;
};

}  // namespace tandrel
