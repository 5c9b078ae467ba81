// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The program's command line: --help, --version and GTK's own options (--display and the like).
#pragma once

#include <optional>

namespace tandrel {

// Reads the options and takes them out of argv; the words that are not options stay. Returns
// the exit status when the program is to end at once: 0 after --help or --version has printed,
// 2 after a wrong command line, told with the usage on standard error. Opens no display.
std::optional<int> readCommandLine(int* argc, char*** argv);

}  // namespace tandrel
