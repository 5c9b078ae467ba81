// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The game list file on disk: read without ever blocking, refused when it is no regular file or
// larger than a game list can sensibly be, and what it leads to when it is a link.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tandrel {

// A game list is a few lines per game; a file larger than this is no game list, and reading it
// whole would only fill the memory.
inline constexpr std::size_t kGameListByteLimit = std::size_t{16} << 20;

// Why the path, after following links, is no file a game list can be read from or written to:
// "it is a FIFO (named pipe)", "it leads to "/dev/zero", a character device", ...; nothing for a
// regular file and for a path that is not there.
std::optional<std::string> notARegularFile(const std::string& path);

// The file's bytes. Throws std::runtime_error naming the file: for one that is no regular file
// (checked before it is opened, and again on the opened file, so a FIFO put in its place meanwhile
// does not block either), for one over kGameListByteLimit, and with the system's reason when it
// cannot be opened or read.
std::string readGameListFile(const std::string& path);

}  // namespace tandrel
