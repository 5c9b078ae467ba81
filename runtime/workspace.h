// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The per-user workspace: the script folder and the data folder under $HOME.
#pragma once

#include <string>

namespace tandrel {

struct Workspace {
  std::string homedir;  // $HOME as it stands; empty when unset
  std::string bindir;   // homedir + "/bin/"
  std::string datadir;  // homedir + "/joymapx", set once the folder exists
};

// What preparing the folders came to: empty when both exist, else the fatal message to show.
std::string prepareWorkspaceFolders(Workspace& workspace);

}  // namespace tandrel
