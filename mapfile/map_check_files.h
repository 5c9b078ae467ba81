// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map check of files on disk, as the command line runs it: one line per finding, and an exit
// status that says the worst of all the files.
#pragma once

#include <string>
#include <vector>

namespace tandrel {

// The status of a checked map: 0 clean or notes only, 1 joymap runs it but loses something, 2
// joymap refuses it, 3 it cannot be read. Of several maps the highest wins.
enum class MapFileVerdict { Clean = 0, Lost = 1, Refused = 2, Unreadable = 3 };

struct MapFilesReport {
  std::vector<std::string> findings;  // "FILE:LINE: refused|lost|note: text"
  std::vector<std::string> errors;    // "FILE: cannot be read: why"
  MapFileVerdict verdict = MapFileVerdict::Clean;
};

// Reads and checks each map. A relative include or code file is looked for from the current
// folder, where loadmap would start if it were started here.
MapFilesReport checkMapFiles(const std::vector<std::string>& paths);

}  // namespace tandrel
