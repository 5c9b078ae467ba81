// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "runtime/missing_script.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "runtime/script_path.h"

namespace tandrel {

std::string missingScriptExplanation(std::string_view name, std::string_view pathVariable,
                                     std::string_view home) {
  std::string script(name.substr(0, name.find_last_not_of(' ') + 1));
  if (script.empty()) return "No script was named.";
  if (script.front() == '/') return script + " does not exist.";
  const std::string folder = std::string(home) + "/bin";
  if (!pathNamesFolder(pathVariable, folder)) {
    return script + " was not found on PATH (" + folder +
           " is not on it). Log out and in again, or add it to PATH.";
  }
  const std::string installed = folder + "/" + script;
  struct stat st;
  if (::lstat(installed.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
      ::stat(installed.c_str(), &st) != 0) {
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(installed.c_str(), target.data(), target.size());
    target.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return installed + " is a symbolic link to \"" + target +
           "\", a file that does not exist. Remove the link and start tandrelUI again, or put "
           "the script there.";
  }
  if (::stat(installed.c_str(), &st) != 0) {
    return script + " was not found on PATH, nor in " + folder +
           ", where tandrelUI installs it when it starts. Start tandrelUI again.";
  }
  if (S_ISDIR(st.st_mode)) {
    return installed + " is a folder, not the script. Move it away and start tandrelUI again.";
  }
  return installed + " cannot be run. Make it executable (chmod u+x " + installed +
         "), or delete it and start tandrelUI again to install it anew.";
}

std::string explainMissingScript(std::string_view name) {
  const char* path = std::getenv("PATH");
  const char* home = std::getenv("HOME");
  // getenv gives null for an unset variable, and a string_view must not be built from null.
  return missingScriptExplanation(name, path ? path : "", home ? home : "");
}

}  // namespace tandrel
