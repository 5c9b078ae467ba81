// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Installing the helper scripts the program carries into the script folder.
#pragma once

#include <string>

#include "forms/application.h"
#include "forms/controls.h"
#include "runtime/workspace.h"

namespace tandrel {

// Writes the memo's lines to `path` with mode 0700 unless a file of that name exists (symbolic
// links followed). The file is created exclusively, so a dangling symbolic link is never written
// through; a file that could not be written whole is removed again. Returns an empty text on
// success or when nothing had to be done, else why the file could not be written.
std::string installscript(const std::string& path, const forms::Memo& memo);

// The three helper scripts: carried in their memos, installed into the script folder.
class ScriptInstaller {
 public:
  struct Memos {
    forms::Memo& joylsscript;
    forms::Memo& getmapscript;
    forms::Memo& runitscript;
  };

  // Fills the memos with the scripts' texts.
  ScriptInstaller(const Memos& memos, const Workspace& workspace, forms::Application& application);

  // Writes each script into $HOME/bin unless a file of its name is there; tells the user of the
  // scripts that could not be written.
  void installscripts();

 private:
  Memos m_;
  const Workspace& workspace_;
  forms::Application& application_;
};

}  // namespace tandrel
