// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What to tell a user whose helper script could not be started: which script, where it was looked
// for and what to do about it. Shown under the runner's "Cannot execute empty command-line".
#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// The explanation for the script `name` (closing blanks ignored), not found along pathVariable,
// when the program installs its scripts into `home` + "/bin".
std::string missingScriptExplanation(std::string_view name, std::string_view pathVariable,
                                     std::string_view home);

// The same with the program's own PATH and HOME.
std::string explainMissingScript(std::string_view name);

}  // namespace tandrel
