// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Game list entries and the command lines that start a game and its map.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tandrel {

// Only this many bytes of an entry's map part reach the loader.
inline constexpr std::size_t kMapPartBytes = 255;

// An entry is a command, optionally followed by "|" and a map part. The first "|" separates
// them; nothing is trimmed.
struct GameEntry {
  std::string command;
  // The text after the first "|", cut to kMapPartBytes; none when the entry has no "|".
  std::optional<std::string> mapPart;
};

GameEntry splitGameEntry(std::string_view entry);

// The command and the map part are the user's own shell text: they go into the two command lines
// as they stand, unquoted, for the shell to interpret.
//
// The loader for a game's map, in a terminal window titled with the map part.
std::string gameLoaderCommandLine(std::string_view mapPart);
// The game, in a terminal window titled with its command.
std::string gameCommandLine(std::string_view command);

}  // namespace tandrel
