// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What the launcher tells the user: the confirmations of its actions, and the question asked
// before a game's loader would start beside a loader that still runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

// "Game list saved: 4 games": the entries are the lines that hold more than blanks.
std::string gameListSavedNotice(const std::vector<std::string>& lines);

// What "Stop loadmap" did, given how many loaders ran when it was asked.
std::string loadersStoppedNotice(size_t running);

inline constexpr std::string_view kLoaderStillRuns =
    "A loader started from this window is still running. The game's map would start a second "
    "loader beside it, and both would take the same joysticks.";
// The answers, in this order; the last changes nothing.
enum class RunningLoaderAnswer { StopIt, StartBoth, Cancel };
std::vector<std::string> runningLoaderAnswers();

}  // namespace tandrel
