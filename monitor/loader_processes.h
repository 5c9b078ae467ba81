// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The loaders that run now: this user's processes whose program is loadmap.
#pragma once

#include <vector>

namespace tandrel {

std::vector<int> loaderProcesses();

}  // namespace tandrel
