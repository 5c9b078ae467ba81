// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The game list file on disk: read without ever blocking, refused when it is no regular file or
// larger than a game list can sensibly be, and what it leads to when it is a link.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/file_kind.h"

namespace tandrel {

// A game list is a few lines per game; a file larger than this is no game list, and reading it
// whole would only fill the memory.
inline constexpr std::size_t kGameListByteLimit = std::size_t{16} << 20;

// The file's bytes. Throws std::runtime_error naming the file: for one that is no regular file
// (checked before it is opened, and again on the opened file, so a FIFO put in its place meanwhile
// does not block either), for one over kGameListByteLimit, and with the system's reason when it
// cannot be opened or read.
std::string readGameListFile(const std::string& path);

}  // namespace tandrel
