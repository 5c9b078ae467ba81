// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The scripts are started by name along PATH, and they live in $HOME/bin. A desktop account may
// lack that folder on PATH: Debian's ~/.profile adds ~/bin only if it existed at login, and the
// program makes it on its first start. So the program adds it to its own PATH, which every
// process it starts inherits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

// The entries of a search path, in order: split at ":", empty entries (which name nothing) left
// out.
std::vector<std::string_view> pathEntries(std::string_view pathVariable);

// Whether an entry of the search path (":"-separated, empty entries meaning nothing) names the
// folder: the same path once "." and ".." and closing slashes are resolved, or the same folder
// reached another way (a symbolic link).
bool pathNamesFolder(std::string_view pathVariable, std::string_view folder);

// The search path with the folder appended where it does not name it yet. An empty search path
// (PATH unset or empty) becomes the system's standard one first, so that the started scripts
// still find their tools.
std::string withFolderOnPath(std::string_view pathVariable, std::string_view folder);

// Sets the program's own PATH to withFolderOnPath(PATH, folder).
void addFolderToPath(const std::string& folder);

}  // namespace tandrel
