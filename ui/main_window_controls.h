// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The main window's controls that stand alone, by name, and its two file dialogs. The layout
// below has placed every control before the first of these members is bound.
#pragma once

#include "forms/controls.h"
#include "forms/file_dialog.h"
#include "ui/main_window_layout.h"

namespace tandrel {

class MainWindowControls : public MainWindowLayout {
 public:
  forms::Memo& jsdisp = control<forms::Memo>("jsdisp");
  forms::ComboBox& tmpcombo = control<forms::ComboBox>("tmpcombo");
  forms::Memo& Memo2 = control<forms::Memo>("Memo2");
  forms::CheckGroup& Invertax = control<forms::CheckGroup>("Invertax");
  forms::ComboBox& rungame = control<forms::ComboBox>("rungame");
  forms::Memo& gamelist = control<forms::Memo>("gamelist");
  forms::ComboBox& shiftbtn = control<forms::ComboBox>("shiftbtn");
  forms::CheckBox& shftyn = control<forms::CheckBox>("shftyn");
  forms::CheckGroup& normbtns = control<forms::CheckGroup>("normbtns");
  forms::CheckGroup& shftbtns = control<forms::CheckGroup>("shftbtns");
  // Hidden text buffers.
  forms::Memo& joylsscript = control<forms::Memo>("joylsscript");
  forms::Memo& getmapscript = control<forms::Memo>("getmapscript");
  forms::Memo& runitscript = control<forms::Memo>("runitscript");
  forms::Memo& tmpmemo = control<forms::Memo>("tmpmemo");
  forms::ComboBox& joysticks = control<forms::ComboBox>("joysticks");
  forms::ComboBox& tmpnames = control<forms::ComboBox>("tmpnames");
  forms::Memo& Mapfile = control<forms::Memo>("Mapfile");
  forms::Memo& damap = control<forms::Memo>("damap");
  // Dialogs.
  forms::FileDialog Openmap{application(), forms::FileDialog::Kind::Open};
  forms::FileDialog savemap{application(), forms::FileDialog::Kind::Save};

 protected:
  explicit MainWindowControls(forms::Application& application);
};

}  // namespace tandrel
