// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "runtime/workspace.h"

#include <sys/stat.h>

#include <cstdlib>

namespace tandrel {

namespace {

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One level only, as mkdir(1) without -p; a failed creation counts as "not there".
bool ensureDirectory(const std::string& path) {
  if (isDirectory(path)) return true;
  if (::mkdir(path.c_str(), 0777) != 0) return false;
  return isDirectory(path);
}

}  // namespace

std::string prepareWorkspaceFolders(Workspace& workspace) {
  const char* home = std::getenv("HOME");
  workspace.homedir = home ? home : "";
  workspace.bindir = workspace.homedir + "/bin/";
  const std::string dataPath = workspace.homedir + "/joymapx";
  if (!ensureDirectory(workspace.bindir)) {
    return "Fatal error: Could not create bin dir in your $HOME: Make sure you can write into it "
           "and have it in your $PATH " +
           workspace.homedir;
  }
  if (!ensureDirectory(dataPath)) {
    return "Fatal error: Could not create joymapx  dir in your $HOME: Make sure you can write into "
           "it and have it in your $PATH " +
           workspace.homedir;
  }
  workspace.datadir = dataPath;
  return {};
}

}  // namespace tandrel
