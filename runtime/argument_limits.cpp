// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "runtime/argument_limits.h"

#include <unistd.h>

#include <cstring>

extern char** environ;

namespace tandrel {

namespace {

// The kernel counts each string with its NUL and, against the whole, one pointer for each.
std::size_t weight(std::size_t length) { return length + 1 + sizeof(char*); }

}  // namespace

ArgumentLimits systemArgumentLimits() {
  const long page = sysconf(_SC_PAGESIZE);
  const long all = sysconf(_SC_ARG_MAX);
  const std::size_t oneArgument = 32 * static_cast<std::size_t>(page > 0 ? page : 4096);
  // No figure from sysconf: the smallest ARG_MAX Linux ever had.
  return {oneArgument, all > 0 ? static_cast<std::size_t>(all) : std::size_t{131072}};
}

std::optional<std::string> argumentsTooLong(const std::vector<std::string>& arguments,
                                            const ArgumentLimits& limits) {
  std::size_t total = sizeof(char*) * 2;  // the two closing null pointers
  for (const std::string& argument : arguments) {
    if (argument.size() + 1 > limits.oneArgument) {
      return withThousands(argument.size()) + " bytes long, more than the " +
             withThousands(limits.oneArgument - 1) + " bytes the system takes in one argument";
    }
    total += weight(argument.size());
  }
  for (char** variable = environ; variable && *variable; ++variable) {
    total += weight(std::strlen(*variable));
  }
  if (total > limits.all) {
    return withThousands(total) + " bytes long with the environment, more than the " +
           withThousands(limits.all) + " bytes the system starts a program with";
  }
  return std::nullopt;
}

std::string withThousands(std::size_t number) {
  std::string digits = std::to_string(number);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), 1, ',');
  }
  return digits;
}

}  // namespace tandrel
