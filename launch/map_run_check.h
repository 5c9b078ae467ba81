// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The check before joymap's loader starts on a map: a map that cannot be read, or that joymap
// would refuse or cut, is told to the user before any terminal window opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mapfile/map_check.h"

namespace forms {
class Application;
}

namespace tandrel {

// Reads and checks the map. Without findings it returns true at once; otherwise the user is asked
// (Start anyway / Cancel) and the answer is returned: false starts nothing.
// `context` adds what the check knows beyond the map's text.
bool confirmMapRuns(forms::Application& application, const std::string& mapPath,
                    const MapCheckContext& context = {});

// The file the loader gets from a game entry's map part, as the shell finds it: the part's last
// word with its quotes taken off and a leading ~ made the home folder (earlier words are options
// for the loader). None when the part holds shell notation beyond that (variables, command
// substitution, pipes, lists, redirections), whose file only the shell can tell.
std::optional<std::string> mapFileOfPart(std::string_view mapPart, const std::string& homedir);

}  // namespace tandrel
