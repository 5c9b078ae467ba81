// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The source boxes' cue. A source box takes typed text: text equal to one of its items selects
// that item, and any other text leaves the axis without a source, which the box shows at once
// in red, its tooltip ending with why. The map writer names such a row as the window does.
#pragma once

#include <string>

#include "forms/controls.h"

namespace tandrel {

// Why the box names no source axis; empty when one of its items is selected.
std::string sourceProblem(const forms::ComboBox& source);

// The box's text colour and tooltip brought up to date with its text; `hint` is its own hint.
void showSourceCue(forms::ComboBox& source, const std::string& hint);

// The error of a save whose axis `axis` has a stick but no source, naming the row by its label.
std::string missingSourceMessage(const forms::ComboBox& source, int axis);

}  // namespace tandrel
