// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Checks of the path a map reader was given, and the file's name in the readers' errors.
#pragma once

#include <stdexcept>
#include <string>

namespace tandrel {

// Throws std::runtime_error naming the file and what it is when the path, after following
// links, is there but is no regular file: a FIFO or a device would keep the extractor reading
// for ever, and a folder holds no map. A path that is not there passes: the readers treat it
// as a map without lines.
void refuseNonRegularMap(const std::string& path);

// A reader's conversion error, its text kept as the first line and the map named on a second.
std::invalid_argument inMapFile(const std::invalid_argument& error, const std::string& path);

}  // namespace tandrel
