// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "launch/game_commands.h"

namespace tandrel {

// Cuts an entry at its first bar and builds the xterm lines, which use the given text twice: as
// the window title and in the command after -e.
GameEntry splitGameEntry(std::string_view entry) {
  const size_t bar = entry.find('|');
  if (bar == std::string_view::npos) return {std::string(entry), std::nullopt};
  // An entry that ends in its bar gives an empty second part, not nullopt.
  return {std::string(entry.substr(0, bar)), std::string(entry.substr(bar + 1, kMapPartBytes))};
}

std::string gameLoaderCommandLine(std::string_view mapPart) {
  std::string line = " xterm  -T \"";
  line.append(mapPart).append("\" -e loadmap -c ").append(mapPart);
  return line;
}

std::string gameCommandLine(std::string_view command) {
  std::string line = " xterm -T \"";
  line.append(command).append("\" -e ").append(command);
  return line;
}

}  // namespace tandrel
