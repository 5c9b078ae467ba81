// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The loaders that run now, picked as the stop command picks them: the processes of this user
// whose process name is loadmap. Read from /proc, so the answer needs no program of its own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <vector>

namespace tandrel {

std::vector<pid_t> runningLoaders();

// Sends each of them the hang-up signal, as the stop command does, and waits until they have
// ended, at most `wait`; true when none of them runs any longer.
bool hangUpLoaders(const std::vector<pid_t>& loaders, std::chrono::milliseconds wait);

}  // namespace tandrel
