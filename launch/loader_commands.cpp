// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "launch/loader_commands.h"

#include "launch/shell_quote.h"

namespace tandrel {

std::string loadmapCommandLine(std::string_view mapPath) {
  const size_t slash = mapPath.rfind('/');
  const std::string_view dir =
      slash == std::string_view::npos ? std::string_view{} : mapPath.substr(0, slash + 1);
  const std::string_view name = mapPath.substr(dir.size());
  std::string title = "loadmap ";
  title.append(name).append(" (").append(dir).append(") ");
  return "xterm -T " + shellQuote(title) + " -e loadmap -c " + shellQuote(mapPath) + " &";
}

std::string_view stopLoadersCommandLine() {
  // pkill -x compares the kernel's process name: the file name of the program (of the script,
  // for a script), cut to 15 characters, which "loadmap" stays well within.
  return "pkill -HUP -u \"$(id -u)\" -x loadmap";
}

}  // namespace tandrel
