// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What the kernel lets a program be started with: no single argument longer than
// MAX_ARG_STRLEN (32 pages), and arguments and environment together within ARG_MAX. A launch is
// checked against them before any of its processes starts, so that it is never left half done.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tandrel {

struct ArgumentLimits {
  std::size_t oneArgument;  // bytes of one argument, its closing NUL included
  std::size_t all;          // bytes of every argument and environment string with its pointer
};

// The limits of this system: 32 pages for one argument, sysconf(_SC_ARG_MAX) for all.
ArgumentLimits systemArgumentLimits();

// Why a program started with these arguments and the program's own environment would not start,
// to follow "... is": "131,100 bytes long, more than the 131,071 bytes the system takes in one
// argument", or the like for all of them together; nothing when they fit.
std::optional<std::string> argumentsTooLong(const std::vector<std::string>& arguments,
                                            const ArgumentLimits& limits = systemArgumentLimits());

// The number with a comma between each three digits, as a message shows it.
std::string withThousands(std::size_t number);

}  // namespace tandrel
