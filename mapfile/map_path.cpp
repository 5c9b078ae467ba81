// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/map_path.h"

#include "runtime/file_kind.h"

namespace tandrel {

void refuseNonRegularMap(const std::string& path) {
  // An empty result lets the path through; otherwise its text becomes the middle of the message.
  if (const auto why = notARegularFile(path)) {
    throw std::runtime_error("Cannot read the map \"" + path + "\": " + *why +
                             ", not a map file. Nothing was changed.");
  }
}

// Returned, not thrown: the reader's catch block throws it in place of the one caught.
std::invalid_argument inMapFile(const std::invalid_argument& error, const std::string& path) {
  return std::invalid_argument(std::string(error.what()) + "\nin " + path);
}

}  // namespace tandrel
