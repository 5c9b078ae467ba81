// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "launch/launch_notices.h"

#include <algorithm>

namespace tandrel {

std::string gameListSavedNotice(const std::vector<std::string>& lines) {
  const auto games = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    // An empty line gives npos too, so "a", "" and " " count as 1 game.
    return line.find_first_not_of(" \t") != std::string::npos;
  });
  return "Game list saved: " + std::to_string(games) + (games == 1 ? " game" : " games");
}

// exitmapClick counts before the background stop runs, so the number is loaders found, not loaders
// confirmed gone.
std::string loadersStoppedNotice(size_t running) {
  if (running == 0) return "No loader was running";
  if (running == 1) return "Stopped the loader";
  return "Stopped " + std::to_string(running) + " loaders";
}

// settleRunningLoader casts the chosen index to RunningLoaderAnswer, so the order must match that
// enum: 1 is StartBoth.
std::vector<std::string> runningLoaderAnswers() {
  return {"Stop it and start the game's", "Start both", "Cancel"};
}

}  // namespace tandrel
